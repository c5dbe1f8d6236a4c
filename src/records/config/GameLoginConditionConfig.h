#pragma once

#include <cstdint>

#include "records/config/UnlockConditionConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A character unlocked by starting the game on consecutive days.
class GameLoginConditionConfig : public UnlockConditionConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<GameLoginConditionConfig>& t);

    GameLoginConditionConfig() : UnlockConditionConfig(UnlockConditionType::GameLogin) {}

    // Login days needed (1 and up).
    int32_t DaysCount = 0;
};

}  // namespace bellhop::game
