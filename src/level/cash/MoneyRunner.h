#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "level/cash/MoneyChange.h"

namespace bellhop::level {

class EntityModel;
class GameManager;

// Money sums that stop at the 64-bit limits instead of wrapping.
namespace money {
std::int64_t Add(std::int64_t a, std::int64_t b);
}  // namespace money

// One change of money asked for. Build it with one of the functions below;
// the runner checks it and applies it.
struct MoneyCommand {
    // A guest's fee into the pile of the place it paid (EntranceFee into the
    // reception's, StayFee into a room's, ToiletFee into a toilet block's).
    static MoneyCommand Fee(MoneyChangeKind kind, EntityModel& pile, std::int64_t fee,
                            const glm::vec3& where);
    // The whole pile into the balance.
    static MoneyCommand Collect(EntityModel& pile, const glm::vec3& where);
    // One payment step at a place's buy or upgrade spot.
    static MoneyCommand Payment(const EntityModel& place, std::int64_t amount,
                                const glm::vec3& where);
    // Money from outside the hotel into the balance (LevelReward, AdReward,
    // DeveloperGrant), shown at the player.
    static MoneyCommand Reward(MoneyChangeKind kind, std::int64_t amount);

    MoneyChangeKind Kind = MoneyChangeKind::EntranceFee;
    // What is asked; a collection asks for what the pile holds when it runs.
    std::int64_t Amount = 0;
    // The pile a fee goes into or a collection empties; nullptr otherwise.
    EntityModel* Pile = nullptr;
    std::string PlaceID;
    // Unset: at the player.
    std::optional<glm::vec3> Position;
};

// The one path of every change of money in a play: nothing else writes the
// balance (GameModel::Cash) or a pile (EntityModel::Cash). A change is a
// command: Check says whether it may run and what it would apply now, Run
// applies it and returns what it applied.
//
// Run, for a change Check allows:
// 1. applies it to the balance and the pile it names;
// 2. books it in the ledger (collections, payments, rewards, grants) or the
//    guests' counters (fees);
// 3. saves what it touched: the pile's cash key, the game record;
// 4. notifies the pile's and then the game model's observers (the pile's
//    packs fly, the gameplay screen shows the balance);
// 5. raises GameManager::MONEY_CHANGED once with what was applied, when
//    that is above 0.
//
// Check refuses a negative amount, a fee or a collection without its pile,
// an empty pile, and a payment below 1 or above the balance: money never
// goes below 0. A fee or a reward of 0 is allowed and saves and notifies
// like any other (a level reward of 0 still does). A change into a sum near
// the 64-bit limit applies only what fits, so no sum wraps: a collection
// then leaves the rest in its pile, and a fee or a reward is cut.
class MoneyRunner {
public:
    explicit MoneyRunner(GameManager& manager) : _manager(manager) {}
    MoneyRunner(const MoneyRunner&) = delete;
    MoneyRunner& operator=(const MoneyRunner&) = delete;

    // What Run would apply now, or nothing when it would refuse.
    std::optional<std::int64_t> Check(const MoneyCommand& command) const;
    // Applies the change (see above); returns what it applied, 0 when it
    // was refused (then nothing happened) or applied nothing.
    std::int64_t Run(const MoneyCommand& command);

    // Opens the ledger of a play: the balance and the cash lying in piles.
    void OpenLedger(std::int64_t cashInPiles);

    // A place's pile as it was saved, read when the place is built: not a
    // change of money, so it raises nothing.
    static void RestorePile(EntityModel& pile);

private:
    GameManager& _manager;
};

}  // namespace bellhop::level
