/*
 * Registers a toilet's purchase terms, progress reward, fee and visit time on top of
 * EntityConfig's fields; with no level list, the fee sits directly in the record.
 */
#include "records/config/ToiletConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void ToiletConfig::Describe(platform::TypeBuilder<ToiletConfig>& t) {
    t.Base<EntityConfig>();
    t.Field("PricePurchase", &ToiletConfig::PricePurchase);
    t.Field("TargetPurchaseProgress", &ToiletConfig::TargetPurchaseProgress);
    t.Field("PurchaseProgressReward", &ToiletConfig::PurchaseProgressReward);
    t.Field("StayFee", &ToiletConfig::StayFee);
    t.Field("StayDuration", &ToiletConfig::StayDuration);
}

}  // namespace bellhop::game
