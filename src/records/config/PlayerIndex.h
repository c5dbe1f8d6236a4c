#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::game {

// The playable characters, by index (the saved game's Player).
enum class PlayerIndex : int32_t {
    Player0 = 0,
    Player1 = 1,
    Player2 = 2,
    Player3 = 3,
    Player4 = 4,
};

}  // namespace bellhop::game

BELLHOP_ENUM_NAMES(bellhop::game::PlayerIndex, Player0, Player1, Player2, Player3, Player4)
