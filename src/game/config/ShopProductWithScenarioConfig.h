#pragma once

#include <cstdint>
#include <vector>

#include "game/config/ShopProductConfig.h"

namespace bellhop::game {

// A shop product that grants cash and cools down after each use.
class ShopProductWithScenarioConfig : public ShopProductConfig {
public:
    ShopProductWithScenarioConfig() { Reward = ShopProductReward::Cash; }

    // Cash granted.
    int32_t Amount = 0;
    // Cooldown minutes for successive uses; ScenarioDebug in development
    // builds.
    std::vector<int32_t> Scenario;
    std::vector<int32_t> ScenarioDebug;
};

}  // namespace bellhop::game
