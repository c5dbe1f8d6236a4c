#pragma once

#include <cstdint>
#include <vector>

#include "records/config/ShopProductConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A shop product that grants cash and cools down after each use.
class ShopProductWithScenarioConfig : public ShopProductConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<ShopProductWithScenarioConfig>& t);

    ShopProductWithScenarioConfig() { Reward = ShopProductReward::Cash; }

    // Cash granted.
    int32_t Amount = 0;
    // Cooldown minutes for successive uses; ScenarioDebug in development
    // builds.
    std::vector<int32_t> Scenario;
    std::vector<int32_t> ScenarioDebug;
};

}  // namespace bellhop::game
