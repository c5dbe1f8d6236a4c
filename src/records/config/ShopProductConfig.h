#pragma once

#include <string>

#include "platform/Object.h"
#include "records/config/ShopProductReward.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A product of the shop. A cash product is a ShopProductWithScenarioConfig.
class ShopProductConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<ShopProductConfig>& t);

    // Unique among the products; the prefix of its saved cooldown keys.
    std::string ID;
    std::string Title;
    ShopProductReward Reward = ShopProductReward::NoAds;
};

}  // namespace bellhop::game
