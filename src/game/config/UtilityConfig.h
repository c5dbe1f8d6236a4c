#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::game {

// The utility room (supplies and the bin).
class UtilityConfig : public platform::Object {
public:
    int32_t Area = 0;
    int32_t TargetPurchaseProgress = 0;
};

}  // namespace bellhop::game
