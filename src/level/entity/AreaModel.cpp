/*
 * Copies the area's price and target hotel level into the shared entity fields, calling
 * UpdateModel once both are set.
 */
#include "level/entity/AreaModel.h"

#include <utility>

#include "records/config/AreaConfig.h"

namespace bellhop::level {

AreaModel::AreaModel(std::string id, int32_t lvl, EntityType type, const game::AreaConfig& config)
    : EntityModel(std::move(id), lvl, type) {
    PricePurchase = config.PricePurchase;
    TargetPurchaseValue = config.TargetLvl;
    UpdateModel();
}

}  // namespace bellhop::level
