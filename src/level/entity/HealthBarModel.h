#pragma once

#include <cstdint>

#include "core/Observable.h"
#include "platform/Color.h"

namespace bellhop::level {

// The health of something, shown as a coloured bar with its value.
class HealthBarModel : public core::Observable {
public:
    int32_t Health = 0;
    int32_t HealthNominal = 0;
    platform::Color HealthBarColor;
};

}  // namespace bellhop::level
