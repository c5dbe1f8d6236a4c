#pragma once

#include <cstdint>
#include <string>

#include "level/entity/EntityModel.h"

namespace bellhop::game {
class ToiletConfig;
}

namespace bellhop::level {

// A toilet block: its look, visit time and fee. It has no upgrade levels, so
// it is maxed from the start.
class ToiletModel : public EntityModel {
public:
    ToiletModel(std::string id, int32_t lvl, EntityType type, const game::ToiletConfig& config,
                int32_t visualIndex);

    int32_t GetLvlLength() const override { return 0; }
    void GetUpdatedValues() override {}

    // The block's chosen look, saved per block.
    int32_t VisualIndex;
    // Seconds a customer spends in a cabin.
    float StayDuration = 0.0f;
    int32_t StayFee = 0;
};

}  // namespace bellhop::level
