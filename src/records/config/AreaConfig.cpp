/*
 * Gives the builder a name and a member pointer for each AreaConfig field, the name spelled like
 * the member.
 */
#include "records/config/AreaConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void AreaConfig::Describe(platform::TypeBuilder<AreaConfig>& t) {
    t.Field("Number", &AreaConfig::Number);
    t.Field("TargetLvl", &AreaConfig::TargetLvl);
    t.Field("PricePurchase", &AreaConfig::PricePurchase);
    t.Field("Reward", &AreaConfig::Reward);
}

}  // namespace bellhop::game
