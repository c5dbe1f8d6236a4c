/*
 * Fills a reception desk's values from its configuration, copying the level table so that later
 * level changes can read it without the configuration.
 */
#include "level/entity/ReceptionModel.h"

#include <utility>

#include "records/config/ReceptionConfig.h"

namespace bellhop::level {

ReceptionModel::ReceptionModel(std::string id, int32_t lvl, EntityType type,
                               const game::ReceptionConfig& config)
    : EntityModel(std::move(id), lvl, type) {
    Lvls = config.Lvls;
    // Lvls must be filled before this call, since GetLvlLength and GetUpdatedValues read it.
    UpdateModel();
}

int32_t ReceptionModel::GetLvlLength() const {
    return static_cast<int32_t>(Lvls.size());
}

void ReceptionModel::GetUpdatedValues() {
    if (!HasLevelTable(Lvls.size())) {
        return;
    }
    // With Lvl 1 and LvlNext 2, the price comes from entry 2 and the receptionist count from entry
    // 1.
    const game::ReceptionLvlConfig& next = Lvls[static_cast<size_t>(LvlNext)];
    PriceUpdate = next.Price;
    TargetUpdateProgress = next.TargetUpdateProgress;
    ReceptionistCount = Lvls[static_cast<size_t>(Lvl)].ReceptionistCount;
}

}  // namespace bellhop::level
