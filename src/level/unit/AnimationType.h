#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::level {

// The animations of a walking figure. Each value's name is the name of a
// state of the figure's animator controller; cabins name the one their
// visitors play, so values no operation plays stay part of the list.
enum class AnimationType : int32_t {
    Walk = 0,
    Idle = 1,
    Sleep = 2,
    Clean = 3,
    Toilet = 4,
    Reception = 5,
    Carry = 6,
    Sit = 7,
    WalkFemale = 8,
    IdleFemale = 9,
};

}  // namespace bellhop::level

BELLHOP_ENUM_NAMES(bellhop::level::AnimationType, Walk, Idle, Sleep, Clean, Toilet, Reception,
                   Carry, Sit, WalkFemale, IdleFemale)
