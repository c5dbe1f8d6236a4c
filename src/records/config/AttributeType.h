#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::game {

// The attributes a playable character has; each character adds its own
// amount to the attribute's nominal value.
enum class AttributeType : int32_t {
    Capacity = 0,
    WalkSpeed = 1,
    RotateSpeed = 2,
};

}  // namespace bellhop::game

BELLHOP_ENUM_NAMES(bellhop::game::AttributeType, Capacity, WalkSpeed, RotateSpeed)
