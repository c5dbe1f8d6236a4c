#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// One level of a loader.
class LoaderLvlConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<LoaderLvlConfig>& t);

    int32_t TargetUpdateProgress = 0;
    // Price of upgrading into this level.
    int32_t Price = 0;
    // Walking speed at this level.
    float Speed = 0.0f;
};

}  // namespace bellhop::game
