/*
 * Takes price and area from the config, but the purchase target from the caller's top level, so
 * the elevator becomes buyable at that level.
 */
#include "level/entity/ElevatorModel.h"

#include <utility>

#include "records/config/ElevatorConfig.h"

namespace bellhop::level {

ElevatorModel::ElevatorModel(std::string id, int32_t lvl, EntityType type,
                             const game::ElevatorConfig& config, int32_t nextHotel, int32_t maxLvl)
    : EntityModel(std::move(id), lvl, type), NextHotel(nextHotel) {
    PricePurchase = config.PricePurchase;
    Area = config.Area;
    TargetPurchaseValue = maxLvl;
}

}  // namespace bellhop::level
