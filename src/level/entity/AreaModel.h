#pragma once

#include <cstdint>
#include <string>

#include "level/entity/EntityModel.h"

namespace bellhop::game {
class AreaConfig;
}

namespace bellhop::level {

// An area of the hotel: bought once its target hotel level is reached; no
// upgrade levels, so it is maxed from the start.
class AreaModel : public EntityModel {
public:
    AreaModel(std::string id, int32_t lvl, EntityType type, const game::AreaConfig& config);

    int32_t GetLvlLength() const override { return 0; }
    void GetUpdatedValues() override {}
};

}  // namespace bellhop::level
