#pragma once

#include "platform/Object.h"
#include "records/config/UnlockConditionType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// How a character is unlocked. Content gives one of the variants
// (FreeConditionConfig, HotelPurchaseConditionConfig, GameLoginConditionConfig,
// WatchAdsConditionConfig); each starts with its own Type.
class UnlockConditionConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<UnlockConditionConfig>& t);

    UnlockConditionType Type = UnlockConditionType::Free;

protected:
    UnlockConditionConfig() = default;
    explicit UnlockConditionConfig(UnlockConditionType type) : Type(type) {}
};

}  // namespace bellhop::game
