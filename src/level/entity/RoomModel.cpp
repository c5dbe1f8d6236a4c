/*
 * Fills a guest room's values from its configuration: fixed ones are copied once in the
 * constructor, while those that depend on the level are read from the copied table by
 * GetUpdatedValues.
 */
#include "level/entity/RoomModel.h"

#include <utility>

#include "records/config/RoomConfig.h"

namespace bellhop::level {

RoomModel::RoomModel(std::string id, int32_t lvl, EntityType type, const game::RoomConfig& config,
                     int32_t visualIndex)
    : EntityModel(std::move(id), lvl, type), VisualIndex(visualIndex) {
    StayDuration = config.StayDuration;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    PricePurchase = config.PricePurchase;
    PurchaseProgressReward = config.PurchaseProgressReward;
    UpdateProgressReward = config.UpdateProgressReward;
    Area = config.Area;
    Lvls = config.Lvls;
    // Comes last because the level overrides read Lvls, which is empty until the copy above.
    UpdateModel();
}

int32_t RoomModel::GetLvlLength() const {
    return static_cast<int32_t>(Lvls.size());
}

void RoomModel::GetUpdatedValues() {
    // On this early return the fees and cleaning time keep their earlier values, 0 on a new room.
    if (!HasLevelTable(Lvls.size())) {
        return;
    }
    const game::RoomLvlConfig& next = Lvls[static_cast<size_t>(LvlNext)];
    PriceUpdate = next.PriceUpdate;
    TargetUpdateProgress = next.TargetUpdateProgress;
    // At Lvl 0 with LvlNext 1, fees come from entry 0 while the upgrade price comes from entry 1.
    const game::RoomLvlConfig& current = Lvls[static_cast<size_t>(Lvl)];
    CleaningTime = current.CleaningTime;
    StayFee = current.StayFee;
    EntranceFee = current.EntranceFee;
}

}  // namespace bellhop::level
