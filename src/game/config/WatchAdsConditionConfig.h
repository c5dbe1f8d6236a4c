#pragma once

#include <cstdint>

#include "game/config/UnlockConditionConfig.h"

namespace bellhop::game {

// A character unlocked by watching ads.
class WatchAdsConditionConfig : public UnlockConditionConfig {
public:
    WatchAdsConditionConfig() : UnlockConditionConfig(UnlockConditionType::WatchAds) {}

    // Ads to watch (1 and up).
    int32_t WatchAdsTimes = 0;
};

}  // namespace bellhop::game
