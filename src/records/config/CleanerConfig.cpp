/*
 * Registers a cleaner's price, required progress and level list on top of the number and area
 * registered by EntityConfig.
 */
#include "records/config/CleanerConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void CleanerConfig::Describe(platform::TypeBuilder<CleanerConfig>& t) {
    t.Base<EntityConfig>();
    t.Field("PricePurchase", &CleanerConfig::PricePurchase);
    t.Field("TargetPurchaseProgress", &CleanerConfig::TargetPurchaseProgress);
    t.Field("Lvls", &CleanerConfig::Lvls);
}

}  // namespace bellhop::game
