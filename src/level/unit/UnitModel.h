#pragma once

#include "core/Observable.h"

namespace bellhop::level {

// A customer's or receptionist's speeds, from the configuration.
class UnitModel : public core::Observable {
public:
    float WalkSpeed = 0.0f;
    float RotateSpeed = 0.0f;
};

}  // namespace bellhop::level
