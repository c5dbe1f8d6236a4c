#pragma once

#include <cstdint>

namespace bellhop::level {

class GameManager;

// One frame of paying at a buy-or-upgrade spot: the player's balance gives
// at most 10 (ItemController::GetAmount) and never more than is still owed,
// the record is saved and its observers told. Returns what was paid: 0 when
// the balance is below 1 or nothing is owed. What is paid is booked as spent
// in the play's cash ledger.
class PaymentStep {
public:
    static int32_t Pay(GameManager& gameManager, int32_t& remaining);
};

}  // namespace bellhop::level
