#pragma once

#include <memory>

#include "core/Context.h"
#include "core/Inject.h"
#include "game/GameState.h"
#include "game/GameStateManager.h"
#include "records/LoginManager.h"
#include "records/config/GameConfig.h"

namespace bellhop::game {

// The first game state: loads the configuration and the saved game, counts
// the login day, then goes on to load the current hotel. It owns the
// configuration for the rest of the run (the machine keeps this state).
class GameInitializeState : public GameState {
public:
    void Initialize() override;
    void Dispose() override {}

    const GameConfig* Config() const { return _gameConfig.get(); }

private:
    GameStateManager* _gameStateManager = nullptr;
    core::Context* _context = nullptr;
    LoginManager* _loginManager = nullptr;
    BELLHOP_INJECT(GameInitializeState, GameState, &GameInitializeState::_gameStateManager,
                   &GameInitializeState::_context, &GameInitializeState::_loginManager)

    std::unique_ptr<GameConfig> _gameConfig;
};

}  // namespace bellhop::game
