#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace bellhop::level {

// What moved money, and so which way it went: a fee drops into a place's
// pile, a collection moves a pile into the balance, a payment leaves the
// balance at a buy or upgrade spot, and the rewards and the grant come into
// the balance from outside the hotel.
enum class MoneyChangeKind {
    EntranceFee,
    StayFee,
    ToiletFee,
    PileCollected,
    Payment,
    LevelReward,
    AdReward,
    DeveloperGrant,
};

// One change of money as it was applied: what GameManager::MONEY_CHANGED
// carries once the model, the ledger, the counters and the save are done.
struct MoneyChange {
    MoneyChangeKind Kind = MoneyChangeKind::EntranceFee;
    // What was applied (always above 0): less than asked when a sum stopped
    // at the 64-bit limit.
    std::int64_t Amount = 0;
    // The place whose pile or price it was, or empty (rewards, the grant).
    std::string PlaceID;
    // Where in the world: the pile, the collection spot, the price display,
    // or the player for money from outside the hotel.
    glm::vec3 Position{0.0f};
};

}  // namespace bellhop::level
