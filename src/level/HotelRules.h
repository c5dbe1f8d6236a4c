#pragma once

#include <cstdint>

namespace bellhop::game {
class RoomConfig;
class ToiletConfig;
}  // namespace bellhop::game

namespace bellhop::level {

// The game's rules over the records, free of any scene. Play (the places'
// states, the level modules) and the content check (`bellhop validate`) both
// call these, so the two cannot drift apart. The rest of the rules live
// beside them: the level table and the level-up rule in LevelTable, the
// payment step in entity/PaymentStep.h, and what is bought from the start
// in the saved game (game::GameModel::IsBoughtFromStart), which applies it.
class HotelRules {
public:
    // A place (room, toilet block, staff, utility room) can be bought in a
    // bought area once the hotel progress reaches its target.
    static bool IsPurchasable(bool isAreaPurchased, int64_t progress, int64_t targetProgress) {
        return isAreaPurchased && progress >= targetProgress;
    }
    // A place can be upgraded while not maxed, once the hotel progress
    // reaches the next level's target.
    static bool IsUpdatable(bool isMaxed, int64_t progress, int64_t targetUpdateProgress) {
        return !isMaxed && progress >= targetUpdateProgress;
    }
    // Areas and the elevator open at a hotel level instead of progress.
    static bool IsOpenAtLvl(int32_t hotelLvl, int32_t targetLvl) { return hotelLvl >= targetLvl; }

    // The progress a room grants in all: its purchase, and one upgrade
    // reward per level above 0 of its table (`lvlCount` entries; an empty
    // table, broken content, still grants the purchase).
    static int64_t RoomProgressTotal(int32_t purchaseReward, int32_t updateReward,
                                     int64_t lvlCount) {
        const int64_t upgrades = lvlCount > 1 ? lvlCount - 1 : 0;
        return purchaseReward + int64_t{updateReward} * upgrades;
    }
    static int64_t RoomProgressTotal(const game::RoomConfig& room);
    // A toilet block has no levels: its purchase is all it grants.
    static int64_t ToiletProgressTotal(const game::ToiletConfig& toilet);
};

}  // namespace bellhop::level
