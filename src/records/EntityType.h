#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::level {

// The kinds of places of a hotel. The name of a value is part of every
// place's entity identifier and saved keys (Hotel2Room0), so names and
// numbers never change.
enum class EntityType : int32_t {
    None = 0,
    Reception = 1,
    Room = 2,
    WC = 3,
    Cleaner = 4,
    Utility = 5,
    Area = 6,
    Elevator = 7,
    Loader = 8,
    Soda = 9,
};

}  // namespace bellhop::level

BELLHOP_ENUM_NAMES(bellhop::level::EntityType, None, Reception, Room, WC, Cleaner, Utility, Area,
                   Elevator, Loader, Soda)
