/*
 * Registers a loader's price, required progress and level list on top of the number and area
 * registered by EntityConfig.
 */
#include "records/config/LoaderConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void LoaderConfig::Describe(platform::TypeBuilder<LoaderConfig>& t) {
    t.Base<EntityConfig>();
    t.Field("PricePurchase", &LoaderConfig::PricePurchase);
    t.Field("TargetPurchaseProgress", &LoaderConfig::TargetPurchaseProgress);
    t.Field("Lvls", &LoaderConfig::Lvls);
}

}  // namespace bellhop::game
