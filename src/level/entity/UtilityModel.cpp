/*
 * Copies only the area and purchase target, and unlike the other models here does not call
 * UpdateModel.
 */
#include "level/entity/UtilityModel.h"

#include <utility>

#include "records/config/UtilityConfig.h"

namespace bellhop::level {

UtilityModel::UtilityModel(std::string id, int32_t lvl, EntityType type,
                           const game::UtilityConfig& config)
    : EntityModel(std::move(id), lvl, type) {
    Area = config.Area;
    TargetPurchaseValue = config.TargetPurchaseProgress;
}

}  // namespace bellhop::level
