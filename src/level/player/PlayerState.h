#pragma once

#include "core/Inject.h"
#include "core/State.h"

namespace bellhop::level {

class PlayerController;

// A state of the player character. Every player state is built anew for
// its switch and injected from the player's own context.
class PlayerState : public core::State {
protected:
    PlayerController* _player = nullptr;
    BELLHOP_INJECT_PROTECTED(PlayerState, core::State, &PlayerState::_player)
};

}  // namespace bellhop::level

// Injected fields need their types complete in every file that sees them.
#include "level/player/PlayerController.h"  // IWYU pragma: keep
