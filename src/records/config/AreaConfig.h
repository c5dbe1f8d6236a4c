#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// One area of a hotel.
class AreaConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<AreaConfig>& t);

    // The area's number (1 and up), also the key of its level.
    int32_t Number = 0;
    // Hotel level from which the area can be bought (1 and up).
    int32_t TargetLvl = 0;
    int32_t PricePurchase = 0;
    // Cash paid when the hotel completes level TargetLvl.
    int32_t Reward = 0;
};

}  // namespace bellhop::game
