#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// One level of a room; entry 0 of the table describes level 0.
class RoomLvlConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<RoomLvlConfig>& t);

    // Price of upgrading into this level.
    int32_t PriceUpdate = 0;
    // Hotel progress needed before upgrading into this level.
    int32_t TargetUpdateProgress = 0;
    // Seconds to clean the room at this level.
    float CleaningTime = 0.0f;
    // Paid by a guest at this level on entering.
    int32_t EntranceFee = 0;
    // Paid by a guest at this level for the stay.
    int32_t StayFee = 0;
};

}  // namespace bellhop::game
