#include "level/player/PlayerElevatorState.h"

#include "level/GameManager.h"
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

void PlayerElevatorState::Dispose() {
    PlayerItemState::Dispose();
    // The elevator has no work to run out of: its spot always comes back, so
    // walking onto it again asks for the hotels screen again.
    _gameManager->AddItem(_item);
}

}  // namespace bellhop::level
