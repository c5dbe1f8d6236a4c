#pragma once

#include "level/player/PlayerItemState.h"

namespace bellhop::level {

// On a buy-or-upgrade spot: every frame the spot's owner takes one payment
// step. The player stays until the stick is touched or the owner, having
// completed the purchase (or refused it for the hotel's level), pauses it.
class PlayerOnItemState : public PlayerItemState {
public:
    using PlayerItemState::PlayerItemState;

    void Initialize() override;
    void PlayerOnItem() override;
    void OnItemFinished() override {}
};

}  // namespace bellhop::level
