/*
 * Registers the required number of login days in addition to the Type inherited from
 * UnlockConditionConfig.
 */
#include "records/config/GameLoginConditionConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void GameLoginConditionConfig::Describe(platform::TypeBuilder<GameLoginConditionConfig>& t) {
    t.Base<UnlockConditionConfig>();
    t.Field("DaysCount", &GameLoginConditionConfig::DaysCount);
}

}  // namespace bellhop::game
