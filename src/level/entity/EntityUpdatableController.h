#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::level {

// The base of the place controllers and of the staff: the purchase and
// upgrade tests their states make.
class EntityUpdatableController : public platform::Object, public platform::IDisposable {
public:
    // Bought only in a bought area, once the value (hotel progress, or the
    // hotel level for areas and the elevator) reaches the target.
    static bool IsPurchasable(bool isAreaPurchased, int32_t currentValue, int32_t targetValue) {
        return isAreaPurchased && currentValue >= targetValue;
    }
    // Upgraded only while not maxed, once the hotel progress reaches the
    // next level's target.
    static bool IsUpdatable(bool isMaxed, int32_t currentProgress, int32_t targetUpdateProgress) {
        return !isMaxed && currentProgress >= targetUpdateProgress;
    }
};

}  // namespace bellhop::level
