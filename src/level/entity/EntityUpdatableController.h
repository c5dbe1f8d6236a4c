#pragma once

#include <cstdint>

#include "level/HotelRules.h"
#include "platform/Object.h"

namespace bellhop::level {

// The base of the place controllers and of the staff: the purchase and
// upgrade tests their states make (the rules themselves are HotelRules').
class EntityUpdatableController : public platform::Object, public platform::IDisposable {
public:
    static bool IsPurchasable(bool isAreaPurchased, int32_t currentValue, int32_t targetValue) {
        return HotelRules::IsPurchasable(isAreaPurchased, currentValue, targetValue);
    }
    static bool IsUpdatable(bool isMaxed, int32_t currentProgress, int32_t targetUpdateProgress) {
        return HotelRules::IsUpdatable(isMaxed, currentProgress, targetUpdateProgress);
    }
};

}  // namespace bellhop::level
