#pragma once

#include <cstdint>
#include <string>

#include "core/Observable.h"
#include "records/EntityType.h"

namespace bellhop::level {

// What every buyable or upgradable place shares: its identity (the key of
// all its saved values), its level, the remaining purchase and upgrade
// prices, and the progress it needs and grants. Each kind of place fills it
// from its configuration and its level table.
//
// A place with a level table of n entries has levels 0 to n - 1. An upgrade's
// price and progress target come from the entry of the level it leads to
// (LvlNext), the working values from the entry of the current level (Lvl).
class EntityModel : public core::Observable {
public:
    EntityModel(std::string id, int32_t lvl, EntityType type);

    // The number of entries of the place's level table.
    virtual int32_t GetLvlLength() const = 0;
    // The level rule: LvlNext is the next level unless the table ends there
    // (then the place is maxed and LvlNext stays at Lvl), then the level
    // values are copied. A level outside a non-empty table (the table was
    // shortened after the level was saved) is brought into it first, with a
    // warning naming the place; the saved level itself is left alone.
    virtual void UpdateModel();
    // Copies the level-dependent values from the table; Lvl and LvlNext lie
    // inside the table whenever it is not empty.
    virtual void GetUpdatedValues() = 0;

    EntityType Type;
    std::string ID;
    // Cash waiting in the place's pile.
    int64_t Cash = 0;
    int32_t Lvl;
    int32_t LvlNext = 0;
    bool IsPurchased = false;
    bool IsMaxed = false;
    // Shown as locked until a hotel level is reached (areas, the elevator).
    bool IsLocked = false;
    // Remaining prices: lowered as the player pays.
    int32_t PricePurchase = 0;
    int32_t PriceUpdate = 0;
    int32_t Area = 0;
    // What must be reached before the place can be bought: hotel progress,
    // or the hotel level for areas and the elevator.
    int32_t TargetPurchaseValue = 0;
    // Hotel progress needed before the next upgrade.
    int32_t TargetUpdateProgress = 0;
    int32_t PurchaseProgressReward = 0;
    int32_t UpdateProgressReward = 0;

protected:
    // For the kinds with a level table: false (with a warning naming the
    // place) when the table is empty, so there is nothing to copy.
    bool HasLevelTable(size_t length) const;
};

}  // namespace bellhop::level
