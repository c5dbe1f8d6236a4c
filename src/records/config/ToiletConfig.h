#pragma once

#include <cstdint>

#include "records/config/EntityConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A toilet block.
class ToiletConfig : public EntityConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<ToiletConfig>& t);

    int32_t PricePurchase = 0;
    int32_t TargetPurchaseProgress = 0;
    int32_t PurchaseProgressReward = 0;
    // Paid by a guest at every visit.
    int32_t StayFee = 0;
    // Seconds a visit takes.
    float StayDuration = 3.0f;
};

}  // namespace bellhop::game
