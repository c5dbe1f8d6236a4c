#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level/entity/EntityModel.h"

namespace bellhop::level {

// A hired helper whose level table sets its walking speed (cleaners and
// loaders): bought for its configuration's price once the hotel's progress
// reaches its target, and working in its configuration's area.
template <typename TConfig>
class StaffSpeedModel : public EntityModel {
public:
    using LvlConfig = typename decltype(TConfig::Lvls)::value_type;

    StaffSpeedModel(std::string id, int32_t lvl, EntityType type, const TConfig& config)
        : EntityModel(std::move(id), lvl, type) {
        PricePurchase = config.PricePurchase;
        Lvls = config.Lvls;
        TargetPurchaseValue = config.TargetPurchaseProgress;
        Area = config.Area;
        UpdateModel();
    }

    int32_t GetLvlLength() const override { return static_cast<int32_t>(Lvls.size()); }

    // Upgrade price and target from the next level; speed from the current
    // one.
    void GetUpdatedValues() override {
        if (!HasLevelTable(Lvls.size())) {
            return;
        }
        const LvlConfig& next = Lvls[static_cast<size_t>(LvlNext)];
        PriceUpdate = next.Price;
        TargetUpdateProgress = next.TargetUpdateProgress;
        Speed = Lvls[static_cast<size_t>(Lvl)].Speed;
    }

    float Speed = 0.0f;
    std::vector<LvlConfig> Lvls;
};

}  // namespace bellhop::level
