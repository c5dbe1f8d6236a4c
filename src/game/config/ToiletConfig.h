#pragma once

#include <cstdint>

#include "game/config/EntityConfig.h"

namespace bellhop::game {

// A toilet block.
class ToiletConfig : public EntityConfig {
public:
    int32_t PricePurchase = 0;
    int32_t TargetPurchaseProgress = 0;
    int32_t PurchaseProgressReward = 0;
    // Paid by a guest at every visit.
    int32_t StayFee = 0;
    // Seconds a visit takes.
    float StayDuration = 3.0f;
};

}  // namespace bellhop::game
