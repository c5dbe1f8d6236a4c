/*
 * Takes a cleaner's price, area, purchase target and level table from its config, and reads the
 * values of the current level from that table.
 */
#include "level/entity/CleanerModel.h"

#include <utility>

#include "game/config/CleanerConfig.h"

namespace bellhop::level {

CleanerModel::CleanerModel(std::string id, int32_t lvl, EntityType type,
                           const game::CleanerConfig& config)
    : EntityModel(std::move(id), lvl, type) {
    PricePurchase = config.PricePurchase;
    Lvls = config.Lvls;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    Area = config.Area;
    UpdateModel();
}

int32_t CleanerModel::GetLvlLength() const {
    return static_cast<int32_t>(Lvls.size());
}

void CleanerModel::GetUpdatedValues() {
    if (!HasLevelTable(Lvls.size())) {
        return;
    }
    // The price and progress target belong to the level being bought, while the speed stays that
    // of the level already reached.
    const game::CleanerLvlConfig& next = Lvls[static_cast<size_t>(LvlNext)];
    PriceUpdate = next.Price;
    TargetUpdateProgress = next.TargetUpdateProgress;
    Speed = Lvls[static_cast<size_t>(Lvl)].Speed;
}

}  // namespace bellhop::level
