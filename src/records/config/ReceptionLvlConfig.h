#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// One level of the reception desk.
class ReceptionLvlConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<ReceptionLvlConfig>& t);

    int32_t TargetUpdateProgress = 0;
    // Receptionists working the desk at this level.
    int32_t ReceptionistCount = 0;
    int32_t Price = 0;
};

}  // namespace bellhop::game
