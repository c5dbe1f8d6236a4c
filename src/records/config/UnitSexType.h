#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::game {

// Picks a figure's idle animation.
enum class UnitSexType : int32_t {
    Male = 0,
    Female = 1,
};

}  // namespace bellhop::game

BELLHOP_ENUM_NAMES(bellhop::game::UnitSexType, Male, Female)
