/*
 * Reads the progress rewards out of room and toilet records, so the header needs no record
 * definitions.
 */
#include "level/HotelRules.h"

#include "records/config/RoomConfig.h"
#include "records/config/ToiletConfig.h"

namespace bellhop::level {

int64_t HotelRules::RoomProgressTotal(const game::RoomConfig& room) {
    // Purchase reward 10, update reward 5 and three levels give 10 + 5 * 2 = 20.
    return RoomProgressTotal(room.PurchaseProgressReward, room.UpdateProgressReward,
                             static_cast<int64_t>(room.Lvls.size()));
}

int64_t HotelRules::ToiletProgressTotal(const game::ToiletConfig& toilet) {
    return toilet.PurchaseProgressReward;
}

}  // namespace bellhop::level
