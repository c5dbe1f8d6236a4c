/*
 * Copies a toilet block's price, targets, fee and visit time from its configuration once, in the
 * constructor.
 */
#include "level/entity/ToiletModel.h"

#include <utility>

#include "records/config/ToiletConfig.h"

namespace bellhop::level {

ToiletModel::ToiletModel(std::string id, int32_t lvl, EntityType type,
                         const game::ToiletConfig& config, int32_t visualIndex)
    : EntityModel(std::move(id), lvl, type), VisualIndex(visualIndex) {
    PricePurchase = config.PricePurchase;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    PurchaseProgressReward = config.PurchaseProgressReward;
    Area = config.Area;
    StayFee = config.StayFee;
    StayDuration = config.StayDuration;
    // GetUpdatedValues is empty here, so the fee and duration set above do not vary by level.
    UpdateModel();
}

}  // namespace bellhop::level
