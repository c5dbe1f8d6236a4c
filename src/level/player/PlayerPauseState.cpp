/*
 * Shows the idle pose with the number of supplies held in the saved game, then polls the stick
 * each tick. The first input hands over to the walk state; nothing else here ends the pause.
 */
#include "level/player/PlayerPauseState.h"

#include <memory>

#include "level/player/PlayerController.h"
#include "level/player/PlayerModel.h"
#include "level/player/PlayerWalkState.h"
#include "level/unit/PlayerView.h"
#include "records/GameModel.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::level {

void PlayerPauseState::Initialize() {
    _player->View()->Idle(_player->Model()->Sex,
                          static_cast<int32_t>(_gameManager->Model()->InventoryTypes.size()));
    Subscriptions += _timer->TICK().Connect(this, &PlayerPauseState::OnTICK);
}

void PlayerPauseState::Dispose() {}

void PlayerPauseState::OnTICK() {
    if (_gameView->Joystick->HasInput()) {
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
    }
}

}  // namespace bellhop::level
