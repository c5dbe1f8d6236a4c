#pragma once

#include "level/player/PlayerItemState.h"

namespace bellhop::level {

// On the elevator's spot: asks for the hotels screen over the game (the
// game manager's HOTELS_HUD_REQUESTED). The player stays until the stick is
// touched or the screen is closed (which pauses it).
// The spot is offered again as soon as the player leaves it.
class PlayerElevatorState : public PlayerItemState {
public:
    using PlayerItemState::PlayerItemState;

    void Initialize() override;
    void Dispose() override;
    // Nothing to count down while the screen is up.
    void PlayerOnItem() override {}
    void OnItemFinished() override {}
};

}  // namespace bellhop::level
