#include "level/player/PlayerElevatorState.h"

#include "level/player/PlayerController.h"
#include "level/player/PlayerModel.h"
#include "level/unit/PlayerView.h"

namespace bellhop::level {

void PlayerElevatorState::Initialize() {
    _player->View()->Idle(_player->Model()->Sex, CarriedCount());
    _gameManager->FireHotelsHudRequested();
    // The screen that opened may have moved the player on already.
    if (IsCurrent()) {
        PlayerItemState::Initialize();
    }
}

}  // namespace bellhop::level
