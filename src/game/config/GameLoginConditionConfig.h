#pragma once

#include <cstdint>

#include "game/config/UnlockConditionConfig.h"

namespace bellhop::game {

// A character unlocked by starting the game on consecutive days.
class GameLoginConditionConfig : public UnlockConditionConfig {
public:
    GameLoginConditionConfig() : UnlockConditionConfig(UnlockConditionType::GameLogin) {}

    // Login days needed (1 and up).
    int32_t DaysCount = 0;
};

}  // namespace bellhop::game
