#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/entity/EntityModel.h"
#include "records/config/RoomLvlConfig.h"

namespace bellhop::game {
class RoomConfig;
}

namespace bellhop::level {

// A guest room: its look, stay time, and fees and cleaning time of its
// current level.
class RoomModel : public EntityModel {
public:
    RoomModel(std::string id, int32_t lvl, EntityType type, const game::RoomConfig& config,
              int32_t visualIndex);

    int32_t GetLvlLength() const override;
    // Upgrade price and target from the next level; cleaning time and fees
    // from the current one.
    void GetUpdatedValues() override;

    // The room's chosen look, saved per room.
    int32_t VisualIndex;
    // Seconds per cleaning spot.
    float CleaningTime = 0.0f;
    int32_t StayFee = 0;
    // Seconds a guest stays, the same at every level.
    float StayDuration = 0.0f;
    int32_t EntranceFee = 0;
    std::vector<game::RoomLvlConfig> Lvls;
};

}  // namespace bellhop::level
