/*
 * Registers the index of the hotel that unlocks a character, in addition to the Type inherited
 * from UnlockConditionConfig.
 */
#include "records/config/HotelPurchaseConditionConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void HotelPurchaseConditionConfig::Describe(
    platform::TypeBuilder<HotelPurchaseConditionConfig>& t) {
    t.Base<UnlockConditionConfig>();
    t.Field("HotelIndex", &HotelPurchaseConditionConfig::HotelIndex);
}

}  // namespace bellhop::game
