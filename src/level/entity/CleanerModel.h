#pragma once

#include "game/config/CleanerConfig.h"
#include "level/entity/StaffSpeedModel.h"

namespace bellhop::level {

// A cleaner: its walking speed at its current level.
class CleanerModel : public StaffSpeedModel<game::CleanerConfig> {
public:
    using StaffSpeedModel::StaffSpeedModel;
};

}  // namespace bellhop::level
