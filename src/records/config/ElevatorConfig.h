#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// The elevator to the next hotel.
class ElevatorConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<ElevatorConfig>& t);

    int32_t Area = 0;
    int32_t PricePurchase = 0;
};

}  // namespace bellhop::game
