/*
 * Binds the fields of the ad-count condition for content loading: first those of the base
 * condition, then its own.
 */
#include "records/config/WatchAdsConditionConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void WatchAdsConditionConfig::Describe(platform::TypeBuilder<WatchAdsConditionConfig>& t) {
    t.Base<UnlockConditionConfig>();
    t.Field("WatchAdsTimes", &WatchAdsConditionConfig::WatchAdsTimes);
}

}  // namespace bellhop::game
