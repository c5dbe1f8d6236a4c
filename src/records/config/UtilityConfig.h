#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// The utility room (supplies and the bin).
class UtilityConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<UtilityConfig>& t);

    int32_t Area = 0;
    int32_t TargetPurchaseProgress = 0;
};

}  // namespace bellhop::game
