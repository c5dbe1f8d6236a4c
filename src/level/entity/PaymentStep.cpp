#include "level/entity/PaymentStep.h"

#include <algorithm>

#include "level/GameManager.h"
#include "level/item/ItemController.h"
#include "records/GameModel.h"

namespace bellhop::level {

int32_t PaymentStep::Pay(GameManager& gameManager, int32_t& remaining) {
    game::GameModel& model = *gameManager.Model();
    if (model.Cash < 1 || remaining <= 0) {
        return 0;
    }
    // Never more than is owed: a last step of 10 on a remaining 4 would
    // take 6 for nothing.
    const int32_t amount = std::min(ItemController::GetAmount(model.Cash), remaining);
    model.Cash -= amount;
    model.Save();
    model.SetChanged();
    remaining -= amount;
    gameManager.Ledger.Spent += amount;
    return amount;
}

}  // namespace bellhop::level
