#pragma once

#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/player/PlayerState.h"

namespace bellhop::level {

// Standing still after a purchase (or a refusal): the player neither looks
// for spots nor turns the camera, and stays on the spot just paid for until
// the stick is touched.
class PlayerPauseState : public PlayerState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnTICK();

    ui::GameView* _gameView = nullptr;
    core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(PlayerPauseState, PlayerState, &PlayerPauseState::_gameView,
                   &PlayerPauseState::_timer, &PlayerPauseState::_gameManager)
};

}  // namespace bellhop::level
