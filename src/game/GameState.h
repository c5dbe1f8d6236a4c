#pragma once

#include "core/State.h"

namespace bellhop::game {

// A state of the game as a whole: initialise, load level, play.
class GameState : public core::State {};

}  // namespace bellhop::game
