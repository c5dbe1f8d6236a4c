#pragma once

#include "records/config/UnlockConditionConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A character that is available from the start.
class FreeConditionConfig : public UnlockConditionConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<FreeConditionConfig>& t);

    FreeConditionConfig() : UnlockConditionConfig(UnlockConditionType::Free) {}
};

}  // namespace bellhop::game
