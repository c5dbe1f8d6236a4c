#pragma once

#include <cstdint>
#include <vector>

#include "level/guide/SpotWait.h"

namespace bellhop::level {

class AreaController;
class EntityModel;
class GameManager;
class ItemController;

// Every buy-or-upgrade spot of the hotel being played, on offer or not,
// with the place it buys and the rule that decides whether it takes cash.
struct PlaceSpot {
    enum class Kind {
        // Bought by level: an area or the elevator.
        ByLevel,
        // Bought and upgraded by progress inside its area: the reception,
        // rooms, toilet blocks, cleaners and loaders.
        ByProgress,
    };
    Kind kind = Kind::ByProgress;
    EntityModel* place = nullptr;
    ItemController* spot = nullptr;
    bool isArea = false;

    // Every spot the game manager's registries hold, in the order: the
    // reception, rooms, toilet blocks, helpers, areas, the elevator.
    static void Collect(const GameManager& manager, std::vector<PlaceSpot>& out);

    // Why the spot takes nothing now (or None): the first of the level, the
    // area, the progress, the last level reached and the cash, in that
    // order. Cash counts the remaining price (what the player has paid off
    // it so far stays paid).
    SpotWait Wait(const GameManager& manager) const;
    // The remaining price of what the spot sells next: the purchase, or the
    // next upgrade once bought; 0 at the last level.
    int64_t Price() const;
};

}  // namespace bellhop::level
