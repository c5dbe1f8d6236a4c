#pragma once

#include <cstdint>

#include "records/config/UnlockConditionConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A character unlocked by owning a later hotel.
class HotelPurchaseConditionConfig : public UnlockConditionConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<HotelPurchaseConditionConfig>& t);

    HotelPurchaseConditionConfig() : UnlockConditionConfig(UnlockConditionType::HotelPurchase) {}

    // The hotel (scene index, 1 and up) whose purchase unlocks the character.
    int32_t HotelIndex = 0;
};

}  // namespace bellhop::game
