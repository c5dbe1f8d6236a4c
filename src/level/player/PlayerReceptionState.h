#pragma once

#include "level/player/PlayerItemState.h"

namespace bellhop::level {

// Checking a guest in at the reception desk until the desk's time is up.
// The idle animation of the idle state keeps playing.
class PlayerReceptionState : public PlayerItemState {
public:
    using PlayerItemState::PlayerItemState;
};

}  // namespace bellhop::level
