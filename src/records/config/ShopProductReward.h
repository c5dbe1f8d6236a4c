#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::game {

// What a shop product grants.
enum class ShopProductReward : int32_t {
    NoAds = 0,
    Cash = 1,
};

}  // namespace bellhop::game

BELLHOP_ENUM_NAMES(bellhop::game::ShopProductReward, NoAds, Cash)
