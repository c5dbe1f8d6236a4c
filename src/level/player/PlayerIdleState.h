#pragma once

#include "level/player/PlayerFindEntityState.h"

namespace bellhop::level {

class ItemController;

// Standing still. On entry, and whenever a spot is offered, the player takes
// the first offered spot within that spot's reach and starts on it; a touch
// of the stick starts a walk.
class PlayerIdleState : public PlayerFindEntityState {
public:
    void Initialize() override;
    void Dispose() override;

    void FindClosestUsedItem();

private:
    void OnItemAdded(ItemController* item);
    void OnTICK();
    // The state the player is in is still this one (a callback made from
    // here may have switched it).
    bool IsCurrent() const;
};

}  // namespace bellhop::level
