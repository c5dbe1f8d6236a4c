#pragma once

#include <cstdint>
#include <vector>

#include "records/config/EntityConfig.h"
#include "records/config/LoaderLvlConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// A loader (carries supplies from the utility room to the cabins).
class LoaderConfig : public EntityConfig {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<LoaderConfig>& t);

    int32_t PricePurchase = 0;
    // Hotel progress needed before the loader can be hired (0 and up).
    int32_t TargetPurchaseProgress = 0;
    std::vector<LoaderLvlConfig> Lvls;
};

}  // namespace bellhop::game
