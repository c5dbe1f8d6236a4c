/*
 * Registers the cash amount and both cooldown lists on top of ShopProductConfig's fields, which
 * include the Reward that the constructor presets to Cash.
 */
#include "records/config/ShopProductWithScenarioConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void ShopProductWithScenarioConfig::Describe(
    platform::TypeBuilder<ShopProductWithScenarioConfig>& t) {
    t.Base<ShopProductConfig>();
    t.Field("Amount", &ShopProductWithScenarioConfig::Amount);
    t.Field("Scenario", &ShopProductWithScenarioConfig::Scenario);
    t.Field("ScenarioDebug", &ShopProductWithScenarioConfig::ScenarioDebug);
}

}  // namespace bellhop::game
