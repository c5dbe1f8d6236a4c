/*
 * Registers the condition's Type once, for the variants to take over through Base.
 */
#include "records/config/UnlockConditionConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void UnlockConditionConfig::Describe(platform::TypeBuilder<UnlockConditionConfig>& t) {
    t.Field("Type", &UnlockConditionConfig::Type);
}

}  // namespace bellhop::game
