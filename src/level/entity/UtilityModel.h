#pragma once

#include <cstdint>
#include <string>

#include "level/entity/EntityModel.h"

namespace bellhop::game {
class UtilityConfig;
}

namespace bellhop::level {

// The utility room: no price, no levels, no upgrade; its level rule is never
// run and its level stays 0.
class UtilityModel : public EntityModel {
public:
    UtilityModel(std::string id, int32_t lvl, EntityType type, const game::UtilityConfig& config);

    int32_t GetLvlLength() const override { return 0; }
    void GetUpdatedValues() override {}
};

}  // namespace bellhop::level
