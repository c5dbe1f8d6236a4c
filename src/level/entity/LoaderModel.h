#pragma once

#include "level/entity/StaffSpeedModel.h"
#include "records/config/LoaderConfig.h"

namespace bellhop::level {

// A loader (carries supplies): its walking speed at its current level.
class LoaderModel : public StaffSpeedModel<game::LoaderConfig> {
public:
    using StaffSpeedModel::StaffSpeedModel;
};

}  // namespace bellhop::level
