#pragma once

#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/player/PlayerState.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {

// The base of idle and walk: once a second it turns the camera to the side
// of the nearest place within reach (or straight on when there is none).
class PlayerFindEntityState : public PlayerState {
public:
    void Initialize() override;
    void Dispose() override;

    virtual void OnSecondTick();

protected:
    // The number of supplies the player carries, as the animations need it.
    int32_t CarriedCount() const;

    core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    ui::GameView* _gameView = nullptr;
    game::GameConfig* _config = nullptr;
    BELLHOP_INJECT_PROTECTED(PlayerFindEntityState, PlayerState, &PlayerFindEntityState::_timer,
                             &PlayerFindEntityState::_gameManager,
                             &PlayerFindEntityState::_gameView, &PlayerFindEntityState::_config)
};

}  // namespace bellhop::level
