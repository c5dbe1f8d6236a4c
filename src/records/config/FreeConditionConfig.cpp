/*
 * Registers the unlock condition that needs no data beyond the base's Type.
 */
#include "records/config/FreeConditionConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void FreeConditionConfig::Describe(platform::TypeBuilder<FreeConditionConfig>& t) {
    t.Base<UnlockConditionConfig>();
}

}  // namespace bellhop::game
