#pragma once

#include <string>

#include "game/config/ShopProductReward.h"
#include "platform/Object.h"

namespace bellhop::game {

// A product of the shop. A cash product is a ShopProductWithScenarioConfig.
class ShopProductConfig : public platform::Object {
public:
    // Unique among the products; the prefix of its saved cooldown keys.
    std::string ID;
    std::string Title;
    ShopProductReward Reward = ShopProductReward::NoAds;
};

}  // namespace bellhop::game
