#pragma once

#include <cstdint>

#include "game/config/UnlockConditionConfig.h"

namespace bellhop::game {

// A character unlocked by owning a later hotel.
class HotelPurchaseConditionConfig : public UnlockConditionConfig {
public:
    HotelPurchaseConditionConfig() : UnlockConditionConfig(UnlockConditionType::HotelPurchase) {}

    // The hotel (scene index, 1 and up) whose purchase unlocks the character.
    int32_t HotelIndex = 0;
};

}  // namespace bellhop::game
