#pragma once

#include <cstdint>

#include "records/config/UnlockConditionConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A character unlocked by watching ads.
class WatchAdsConditionConfig : public UnlockConditionConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<WatchAdsConditionConfig>& t);

    WatchAdsConditionConfig() : UnlockConditionConfig(UnlockConditionType::WatchAds) {}

    // Ads to watch (1 and up).
    int32_t WatchAdsTimes = 0;
};

}  // namespace bellhop::game
