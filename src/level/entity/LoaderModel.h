#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/config/LoaderLvlConfig.h"
#include "level/entity/EntityModel.h"

namespace bellhop::game {
class LoaderConfig;
}

namespace bellhop::level {

// A loader (carries supplies): its walking speed at its current level.
class LoaderModel : public EntityModel {
public:
    LoaderModel(std::string id, int32_t lvl, EntityType type, const game::LoaderConfig& config);

    int32_t GetLvlLength() const override;
    // Upgrade price and target from the next level; speed from the current
    // one.
    void GetUpdatedValues() override;

    float Speed = 0.0f;
    std::vector<game::LoaderLvlConfig> Lvls;
};

}  // namespace bellhop::level
