#pragma once

#include <cstdint>
#include <vector>

#include "records/config/EntityConfig.h"
#include "records/config/RoomLvlConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A guest room.
class RoomConfig : public EntityConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<RoomConfig>& t);

    int32_t PricePurchase = 0;
    // Hotel progress needed before the room can be bought (0 and up).
    int32_t TargetPurchaseProgress = 0;
    // Progress granted by buying the room.
    int32_t PurchaseProgressReward = 0;
    // Progress granted by each upgrade.
    int32_t UpdateProgressReward = 0;
    // Seconds a guest stays.
    float StayDuration = 0.0f;
    // The level table, indexed by the room's level.
    std::vector<RoomLvlConfig> Lvls;
};

}  // namespace bellhop::game
