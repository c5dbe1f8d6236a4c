#include "level/entity/PaymentStep.h"

#include <algorithm>

#include "records/GameModel.h"
#include "level/item/ItemController.h"

namespace bellhop::level {

int32_t PaymentStep::Pay(game::GameModel& model, int32_t& remaining) {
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
    return amount;
}

}  // namespace bellhop::level
