#pragma once

#include "core/StateManager.h"
#include "game/GameState.h"

namespace bellhop::game {

// The game's state machine: initialise, then load level, then play (and back
// to load level for every hotel change). Every switch writes "Change state "
// and the state's name to the log.
class GameStateManager : public core::StateManager<GameState> {};

}  // namespace bellhop::game
