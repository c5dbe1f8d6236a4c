/*
 * Maps the cash product's content keys and works out its payout, either from a hotel's income
 * table or as the fixed Amount.
 */
#include "records/config/ShopProductWithScenarioConfig.h"

#include <algorithm>

#include "platform/content/TypeBuilder.h"
#include "records/config/HotelConfig.h"

namespace bellhop::game {

void ShopProductWithScenarioConfig::Describe(
    platform::TypeBuilder<ShopProductWithScenarioConfig>& t) {
    t.Base<ShopProductConfig>();
    t.Field("IncomeMinutes", &ShopProductWithScenarioConfig::IncomeMinutes);
    t.Field("Amount", &ShopProductWithScenarioConfig::Amount);
    t.Field("Scenario", &ShopProductWithScenarioConfig::Scenario);
    t.Field("ScenarioDebug", &ShopProductWithScenarioConfig::ScenarioDebug);
}

int64_t ShopProductWithScenarioConfig::CashFor(const HotelConfig* hotel, int32_t level) const {
    // An empty table has to leave here, because size() - 1 below would wrap around.
    if (IncomeMinutes <= 0 || !hotel || hotel->IncomePerMinute.empty()) {
        return Amount;
    }
    const auto& table = hotel->IncomePerMinute;
    // Levels below 1 count as 1. With three entries, level 5 gives min(4, 2) = 2, the last one.
    const size_t entry = std::min(static_cast<size_t>(std::max(level, 1) - 1), table.size() - 1);
    return int64_t{IncomeMinutes} * table[entry];
}

}  // namespace bellhop::game
