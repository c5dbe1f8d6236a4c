#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::level {

// The kinds of supplies carried to toilet cabins. Saved in the game record
// as numbers, so the numbers never change.
enum class InventoryType : int32_t {
    None = 0,
    ToiletPaper = 1,
    SodaCan = 2,
};

}  // namespace bellhop::level

BELLHOP_ENUM_NAMES(bellhop::level::InventoryType, None, ToiletPaper, SodaCan)
