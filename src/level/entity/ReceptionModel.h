#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/entity/EntityModel.h"
#include "records/config/ReceptionLvlConfig.h"

namespace bellhop::game {
class ReceptionConfig;
}

namespace bellhop::level {

// The reception desk: receptionists of its current level, check-in time and
// the number of desk spots in use.
class ReceptionModel : public EntityModel {
public:
    ReceptionModel(std::string id, int32_t lvl, EntityType type,
                   const game::ReceptionConfig& config);

    int32_t GetLvlLength() const override;
    // Upgrade price and target from the next level; receptionists from the
    // current one.
    void GetUpdatedValues() override;

    int32_t ReceptionistCount = 0;
    // Seconds to check in one customer.
    float UnitProceedTime = 1.0f;
    std::vector<game::ReceptionLvlConfig> Lvls;
    // Desk spots in use.
    int32_t ItemsToShow = 1;
};

}  // namespace bellhop::level
