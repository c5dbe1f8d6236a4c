#pragma once

#include "level/player/PlayerItemState.h"

namespace bellhop::level {

// On the elevator's spot: the hotels screen opens over the game. The player
// stays until the stick is touched or the screen is closed (which pauses it).
// The spot is offered again as soon as the player leaves it, so walking back
// onto it opens the screen once more.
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
