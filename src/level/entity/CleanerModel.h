#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/config/CleanerLvlConfig.h"
#include "level/entity/EntityModel.h"

namespace bellhop::game {
class CleanerConfig;
}

namespace bellhop::level {

// A cleaner: its walking speed at its current level.
class CleanerModel : public EntityModel {
public:
    CleanerModel(std::string id, int32_t lvl, EntityType type, const game::CleanerConfig& config);

    int32_t GetLvlLength() const override;
    // Upgrade price and target from the next level; speed from the current
    // one.
    void GetUpdatedValues() override;

    float Speed = 0.0f;
    std::vector<game::CleanerLvlConfig> Lvls;
};

}  // namespace bellhop::level
