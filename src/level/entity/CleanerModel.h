#pragma once

#include "level/entity/StaffSpeedModel.h"
#include "records/config/CleanerConfig.h"

namespace bellhop::level {

// A cleaner: its walking speed at its current level.
class CleanerModel : public StaffSpeedModel<game::CleanerConfig> {
public:
    using StaffSpeedModel::StaffSpeedModel;
};

}  // namespace bellhop::level
