/*
 * Registers the utility record's area and required progress, listing Area directly rather than
 * through EntityConfig.
 */
#include "records/config/UtilityConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void UtilityConfig::Describe(platform::TypeBuilder<UtilityConfig>& t) {
    t.Field("Area", &UtilityConfig::Area);
    t.Field("TargetPurchaseProgress", &UtilityConfig::TargetPurchaseProgress);
}

}  // namespace bellhop::game
