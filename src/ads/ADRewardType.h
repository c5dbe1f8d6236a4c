#pragma once

#include <cstdint>
#include <string_view>

namespace bellhop::ads {

// Which screen asked for a rewarded video, and so who pays the reward: the
// shop (cash), a room's look slot (room) or the players screen (people).
enum class ADRewardType : int32_t {
    cash = 0,
    room = 1,
    people = 2,
};

// "cash", "room" or "people" ("unknown" for a value outside the three).
std::string_view ToString(ADRewardType type);

}  // namespace bellhop::ads
