/*
 * Decides how much of a requested money change can go through, then carries it out. Check and Run
 * read the same direction table, so the sum that was tested is the sum that changes. Run takes its
 * amount from Check, not from the command, and finishes the sums, the books and the saves before
 * it tells anyone, so observers see a settled state.
 */
#include "level/cash/MoneyRunner.h"

#include <algorithm>
#include <limits>

#include "ads/ADManager.h"
#include "level/GameManager.h"
#include "level/entity/EntityModel.h"
#include "level/player/PlayerController.h"
#include "level/unit/PlayerView.h"
#include "records/GameModel.h"

namespace bellhop::level {

namespace {

constexpr int64_t kMoneyLimit = std::numeric_limits<int64_t>::max();

// How much more a sum can take before it would pass the 64-bit limit.
int64_t Headroom(int64_t sum) {
    // A sum below 0 is given the whole limit, because subtracting it from the limit would itself
    // overflow.
    return sum <= 0 ? kMoneyLimit : kMoneyLimit - sum;
}

bool IsFeeKind(MoneyChangeKind kind) {
    return kind == MoneyChangeKind::EntranceFee || kind == MoneyChangeKind::StayFee ||
           kind == MoneyChangeKind::ToiletFee;
}

// Which way a change moves money: +1 into, -1 out of, 0 not touched.
struct MoneyDirection {
    int pile = 0;
    int balance = 0;
};

MoneyDirection MoneyDirectionOf(MoneyChangeKind kind) {
    if (IsFeeKind(kind)) {
        return {+1, 0};
    }
    switch (kind) {
        case MoneyChangeKind::PileCollected:
            return {-1, +1};
        case MoneyChangeKind::Payment:
            return {0, -1};
        // The rewards and the grant land here, as would a new kind without a case of its own: it
        // would count as income.
        default:
            return {0, +1};
    }
}

}  // namespace

namespace money {

int64_t Add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Two numbers overflow only when they have the same sign, so the sign of b tells which
        // limit was passed.
        return b > 0 ? kMoneyLimit : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

}  // namespace money

MoneyCommand MoneyCommand::Fee(MoneyChangeKind kind, EntityModel& pile, int64_t fee,
                               const glm::vec3& where) {
    return {kind, fee, &pile, pile.ID, where};
}

MoneyCommand MoneyCommand::Collect(EntityModel& pile, const glm::vec3& where) {
    // The 0 is not the amount collected: Check ignores it and reads the pile when the command
    // runs.
    return {MoneyChangeKind::PileCollected, 0, &pile, pile.ID, where};
}

MoneyCommand MoneyCommand::Payment(const EntityModel& place, int64_t amount,
                                   const glm::vec3& where) {
    return {MoneyChangeKind::Payment, amount, nullptr, place.ID, where};
}

MoneyCommand MoneyCommand::Reward(MoneyChangeKind kind, int64_t amount) {
    // With no position set, Run places the change at the player.
    return {kind, amount, nullptr, std::string(), std::nullopt};
}

std::optional<int64_t> MoneyRunner::Check(const MoneyCommand& command) const {
    const MoneyDirection direction = MoneyDirectionOf(command.Kind);
    // An amount of 0 passes here; only payments turn it down, further on.
    if (command.Amount < 0 || (direction.pile != 0 && !command.Pile)) {
        return std::nullopt;
    }
    const int64_t balance = _manager.Model()->Cash;
    if (command.Kind == MoneyChangeKind::PileCollected) {
        if (command.Pile->Cash < 1) {
            return std::nullopt;
        }
        // If the balance is 10 below the limit and the pile holds 25, 10 is allowed and 15 stays
        // in the pile. At the limit itself the result is 0, which is allowed, not refused.
        return std::min(command.Pile->Cash, Headroom(balance));
    }
    if (direction.balance < 0) {
        if (command.Amount < 1 || command.Amount > balance) {
            return std::nullopt;
        }
        return command.Amount;
    }
    // A fee is cut by the room left in the pile, a reward by the room left in the balance.
    const int64_t into = direction.pile > 0 ? command.Pile->Cash : balance;
    return std::min(command.Amount, Headroom(into));
}

int64_t MoneyRunner::Run(const MoneyCommand& command) {
    const std::optional<int64_t> allowed = Check(command);
    if (!allowed) {
        return 0;
    }
    const int64_t amount = *allowed;
    const MoneyDirection direction = MoneyDirectionOf(command.Kind);
    game::GameModel& game = *_manager.Model();
    // Payments and rewards get no pile here, so the steps below leave every pile alone for them.
    EntityModel* pile = direction.pile != 0 ? command.Pile : nullptr;

    // Check keeps both sums inside 0 and the 64-bit limit.
    if (pile) {
        // The signs come from the table: collecting 25 takes 25 from the pile and adds the same 25
        // to the balance below, so their total stays the same.
        pile->Cash += direction.pile * amount;
    }
    game.Cash += direction.balance * amount;

    int64_t* booked = nullptr;
    // Each kind needs a case that sets the pointer, since it is written through right after the
    // switch.
    switch (command.Kind) {
        case MoneyChangeKind::EntranceFee:
            booked = &_manager.Stats.EntranceFees;
            break;
        case MoneyChangeKind::StayFee:
            booked = &_manager.Stats.StayFees;
            break;
        case MoneyChangeKind::ToiletFee:
            booked = &_manager.Stats.ToiletFees;
            break;
        case MoneyChangeKind::PileCollected:
            booked = &_manager.Ledger.Collected;
            break;
        case MoneyChangeKind::Payment:
            booked = &_manager.Ledger.Spent;
            break;
        case MoneyChangeKind::LevelReward:
            booked = &_manager.Ledger.LevelRewards;
            break;
        case MoneyChangeKind::AdReward:
            booked = &_manager.Ledger.AdRewards;
            ads::ADManager::RecordCashReward(amount);
            break;
        case MoneyChangeKind::DeveloperGrant:
            booked = &_manager.Ledger.Grants;
            break;
    }
    *booked = money::Add(*booked, amount);

    if (pile) {
        game::GameModel::SavePlaceCash(pile->ID, pile->Cash);
    }
    if (direction.balance != 0) {
        game.Save();
    }
    // The pile's observers run before the balance's, yet both sums are already final and saved by
    // then.
    if (pile) {
        pile->SetChanged();
    }
    if (direction.balance != 0) {
        game.SetChanged();
    }

    // Stands after the saves and notifications, so a fee of 0 still reaches the observers but
    // raises no event.
    if (amount == 0) {
        return 0;
    }
    MoneyChange change{command.Kind, amount, command.PlaceID, glm::vec3(0.0f)};
    if (command.Position) {
        // Without a player or its view the position stays at the origin.
        change.Position = *command.Position;
    } else if (_manager.Player && _manager.Player->View()) {
        change.Position = _manager.Player->View()->Position();
    }
    _manager.FireMoneyChanged(change);
    return amount;
}

void MoneyRunner::RestorePile(EntityModel& pile) {
    // Observers are not notified here, so a view bound earlier would not learn of the loaded
    // amount from this call.
    pile.Cash = game::GameModel::LoadPlaceCash(pile.ID);
}

void MoneyRunner::OpenLedger(int64_t cashInPiles) {
    // Sets the opening sum only; the other ledger entries keep what they hold.
    _manager.Ledger.Opening = money::Add(_manager.Model()->Cash, cashInPiles);
}

}  // namespace bellhop::level
