#pragma once

#include "level/player/PlayerItemState.h"

namespace bellhop::level {

// Cleaning a dirty room's spot until its work time is used up.
class PlayerCleaningState : public PlayerItemState {
public:
    using PlayerItemState::PlayerItemState;

    void Initialize() override;
};

}  // namespace bellhop::level
