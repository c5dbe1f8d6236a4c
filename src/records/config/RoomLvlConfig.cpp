/*
 * Registers one room level's upgrade terms, cleaning time and guest fees; the price key is
 * PriceUpdate, whereas the other level records use Price.
 */
#include "records/config/RoomLvlConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void RoomLvlConfig::Describe(platform::TypeBuilder<RoomLvlConfig>& t) {
    t.Field("PriceUpdate", &RoomLvlConfig::PriceUpdate);
    t.Field("TargetUpdateProgress", &RoomLvlConfig::TargetUpdateProgress);
    t.Field("CleaningTime", &RoomLvlConfig::CleaningTime);
    t.Field("EntranceFee", &RoomLvlConfig::EntranceFee);
    t.Field("StayFee", &RoomLvlConfig::StayFee);
}

}  // namespace bellhop::game
