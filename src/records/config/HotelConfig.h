#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/content/Sprite.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// One hotel of the game: its scene and how the hotels screen shows it.
class HotelConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<HotelConfig>& t);

    // The hotel's scene build index (2 and up) and its key in the hotel map.
    int32_t SceneIndex = 0;
    platform::Sprite Icon;
    std::string Label;
    // The hotel's income in cash per game minute at each level (entry 0 for
    // level 1) at the autopilot's pace, as `bellhop balance` measures it.
    // The shop's cash cards pay minutes of it.
    std::vector<int32_t> IncomePerMinute;
};

}  // namespace bellhop::game
