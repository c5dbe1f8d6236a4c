#pragma once

#include "game/config/UnlockConditionConfig.h"

namespace bellhop::game {

// A character that is available from the start.
class FreeConditionConfig : public UnlockConditionConfig {
public:
    FreeConditionConfig() : UnlockConditionConfig(UnlockConditionType::Free) {}
};

}  // namespace bellhop::game
