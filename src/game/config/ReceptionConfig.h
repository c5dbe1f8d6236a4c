#pragma once

#include <vector>

#include "game/config/ReceptionLvlConfig.h"
#include "platform/Object.h"

namespace bellhop::game {

// The reception desk of a hotel.
class ReceptionConfig : public platform::Object {
public:
    std::vector<ReceptionLvlConfig> Lvls;
};

}  // namespace bellhop::game
