#pragma once

#include <cstdint>
#include <string>

#include "level/entity/EntityModel.h"

namespace bellhop::game {
class ElevatorConfig;
}

namespace bellhop::level {

// The elevator to the next hotel: bought at the hotel's last level. It has
// no upgrade levels; its level rule is never run.
class ElevatorModel : public EntityModel {
public:
    ElevatorModel(std::string id, int32_t lvl, EntityType type, const game::ElevatorConfig& config,
                  int32_t nextHotel, int32_t maxLvl);

    int32_t GetLvlLength() const override { return 0; }
    void GetUpdatedValues() override {}

    // Scene build index of the hotel the elevator leads to.
    int32_t NextHotel;
};

}  // namespace bellhop::level
