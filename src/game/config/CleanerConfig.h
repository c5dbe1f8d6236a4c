#pragma once

#include <cstdint>
#include <vector>

#include "game/config/CleanerLvlConfig.h"
#include "game/config/EntityConfig.h"

namespace bellhop::game {

// A cleaner the player can hire.
class CleanerConfig : public EntityConfig {
public:
    int32_t PricePurchase = 0;
    int32_t TargetPurchaseProgress = 0;
    std::vector<CleanerLvlConfig> Lvls;
};

}  // namespace bellhop::game
