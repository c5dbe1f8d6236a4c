#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::game {

// How a character is unlocked.
enum class UnlockConditionType : int32_t {
    Free = 0,
    HotelPurchase = 1,
    GameLogin = 2,
    WatchAds = 3,
};

}  // namespace bellhop::game

BELLHOP_ENUM_NAMES(bellhop::game::UnlockConditionType, Free, HotelPurchase, GameLogin, WatchAds)
