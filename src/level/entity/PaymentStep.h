#pragma once

#include <cstdint>

namespace bellhop::game {
class GameModel;
}

namespace bellhop::level {

// One frame of paying at a buy-or-upgrade spot: the player's balance gives
// at most 10 (ItemController::GetAmount) and never more than is still owed,
// the record is saved and its observers told. Returns what was paid: 0 when
// the balance is below 1 or nothing is owed.
class PaymentStep {
public:
    static int32_t Pay(game::GameModel& model, int32_t& remaining);
};

}  // namespace bellhop::level
