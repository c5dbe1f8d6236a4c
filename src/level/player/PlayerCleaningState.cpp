/*
 * Tells the figure to clean before the shared item state sets itself up.
 */
#include "level/player/PlayerCleaningState.h"

#include "level/player/PlayerController.h"
#include "level/unit/PlayerView.h"

namespace bellhop::level {

void PlayerCleaningState::Initialize() {
    _player->View()->Clean();
    PlayerItemState::Initialize();
}

}  // namespace bellhop::level
