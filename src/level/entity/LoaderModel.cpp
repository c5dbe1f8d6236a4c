/*
 * Fills a loader's model from its configuration and takes its level values from the configured
 * table.
 */
#include "level/entity/LoaderModel.h"

#include <utility>

#include "game/config/LoaderConfig.h"

namespace bellhop::level {

LoaderModel::LoaderModel(std::string id, int32_t lvl, EntityType type,
                         const game::LoaderConfig& config)
    : EntityModel(std::move(id), lvl, type) {
    PricePurchase = config.PricePurchase;
    Lvls = config.Lvls;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    Area = config.Area;
    // Has to come last, since it reads Lvls; before that assignment the table would count as
    // empty.
    UpdateModel();
}

int32_t LoaderModel::GetLvlLength() const {
    return static_cast<int32_t>(Lvls.size());
}

void LoaderModel::GetUpdatedValues() {
    if (!HasLevelTable(Lvls.size())) {
        return;
    }
    // At Lvl 0 with LvlNext 1, price and target come from entry 1 and Speed from entry 0.
    const game::LoaderLvlConfig& next = Lvls[static_cast<size_t>(LvlNext)];
    PriceUpdate = next.Price;
    TargetUpdateProgress = next.TargetUpdateProgress;
    Speed = Lvls[static_cast<size_t>(Lvl)].Speed;
}

}  // namespace bellhop::level
