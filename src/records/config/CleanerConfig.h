#pragma once

#include <cstdint>
#include <vector>

#include "records/config/CleanerLvlConfig.h"
#include "records/config/EntityConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A cleaner the player can hire.
class CleanerConfig : public EntityConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<CleanerConfig>& t);

    int32_t PricePurchase = 0;
    int32_t TargetPurchaseProgress = 0;
    std::vector<CleanerLvlConfig> Lvls;
};

}  // namespace bellhop::game
