#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::game {

// One level of the reception desk.
class ReceptionLvlConfig : public platform::Object {
public:
    int32_t TargetUpdateProgress = 0;
    // Receptionists working the desk at this level.
    int32_t ReceptionistCount = 0;
    int32_t Price = 0;
};

}  // namespace bellhop::game
