#pragma once

#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace bellhop::game {

// One hotel of the game: its scene and how the hotels screen shows it.
class HotelConfig : public platform::Object {
public:
    // The hotel's scene build index (2 and up) and its key in the hotel map.
    int32_t SceneIndex = 0;
    std::string Label;
};

}  // namespace bellhop::game
