#pragma once

#include <cstdint>
#include <vector>

#include "game/config/EntityConfig.h"
#include "game/config/LoaderLvlConfig.h"

namespace bellhop::game {

// A loader (carries supplies from the utility room to the cabins).
class LoaderConfig : public EntityConfig {
public:
    int32_t PricePurchase = 0;
    // Hotel progress needed before the loader can be hired (0 and up).
    int32_t TargetPurchaseProgress = 0;
    std::vector<LoaderLvlConfig> Lvls;
};

}  // namespace bellhop::game
