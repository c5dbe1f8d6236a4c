#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::game {

// The elevator to the next hotel.
class ElevatorConfig : public platform::Object {
public:
    int32_t Area = 0;
    int32_t PricePurchase = 0;
};

}  // namespace bellhop::game
