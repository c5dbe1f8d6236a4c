#pragma once

#include <cstdint>
#include <vector>

#include "records/config/ShopProductConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

class HotelConfig;

// A shop product that grants cash and cools down after each use.
class ShopProductWithScenarioConfig : public ShopProductConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<ShopProductWithScenarioConfig>& t);

    ShopProductWithScenarioConfig() { Reward = ShopProductReward::Cash; }

    // The cash a watched ad pays in the hotel at the level: IncomeMinutes
    // minutes of the hotel's IncomePerMinute at that level (its last entry
    // past the table's end); Amount where either is missing.
    int64_t CashFor(const HotelConfig* hotel, int32_t level) const;

    // Minutes of the current hotel's income granted (1 to 5); 0: Amount.
    int32_t IncomeMinutes = 0;
    // Cash granted where the hotel has no income table.
    int32_t Amount = 0;
    // Cooldown minutes for successive uses; ScenarioDebug in development
    // builds.
    std::vector<int32_t> Scenario;
    std::vector<int32_t> ScenarioDebug;
};

}  // namespace bellhop::game
