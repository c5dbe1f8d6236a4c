#pragma once

#include "game/config/UnlockConditionType.h"
#include "platform/Object.h"

namespace bellhop::game {

// How a character is unlocked. Content gives one of the variants
// (FreeConditionConfig, HotelPurchaseConditionConfig, GameLoginConditionConfig,
// WatchAdsConditionConfig); each starts with its own Type.
class UnlockConditionConfig : public platform::Object {
public:
    UnlockConditionType Type = UnlockConditionType::Free;

protected:
    UnlockConditionConfig() = default;
    explicit UnlockConditionConfig(UnlockConditionType type) : Type(type) {}
};

}  // namespace bellhop::game
