/*
 * Registers a room's purchase terms, progress rewards, stay time and level list on top of
 * EntityConfig's fields; fees and cleaning time are set per level in RoomLvlConfig.
 */
#include "records/config/RoomConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void RoomConfig::Describe(platform::TypeBuilder<RoomConfig>& t) {
    t.Base<EntityConfig>();
    t.Field("PricePurchase", &RoomConfig::PricePurchase);
    t.Field("TargetPurchaseProgress", &RoomConfig::TargetPurchaseProgress);
    t.Field("PurchaseProgressReward", &RoomConfig::PurchaseProgressReward);
    t.Field("UpdateProgressReward", &RoomConfig::UpdateProgressReward);
    t.Field("StayDuration", &RoomConfig::StayDuration);
    t.Field("Lvls", &RoomConfig::Lvls);
}

}  // namespace bellhop::game
