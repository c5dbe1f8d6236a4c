#pragma once

#include "level/player/PlayerItemState.h"

namespace bellhop::level {

// On the elevator's spot: the hotels screen opens over the game. The player
// stays until the stick is touched or the screen is closed (which pauses it).
class PlayerElevatorState : public PlayerItemState {
public:
    using PlayerItemState::PlayerItemState;

    void Initialize() override;
    void OnItemFinished() override {}
};

}  // namespace bellhop::level
