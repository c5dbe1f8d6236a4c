#include "level/entity/PaymentStep.h"

#include <algorithm>
#include <cstdint>

#include "level/GameManager.h"
#include "level/entity/EntityModel.h"
#include "level/item/ItemController.h"
#include "records/GameModel.h"

namespace bellhop::level {

bool PayPurchaseStep(GameManager& gameManager, EntityModel& entity, const glm::vec3& cashTarget) {
    game::GameModel& model = *gameManager.Model();
    if (model.Cash < 1) {
        return false;
    }
    // Never more than what is left to pay: the last step takes the rest.
    const int32_t amount =
        std::min(ItemController::GetAmount(model.Cash), std::max(entity.PricePurchase, 0));
    if (amount < 1) {
        return entity.PricePurchase <= 0;
    }
    model.Cash -= amount;
    model.SetChanged();
    model.Save();
    entity.PricePurchase -= amount;
    entity.SetChanged();
    gameManager.FireFlyToRemoveCash(cashTarget);
    return entity.PricePurchase <= 0;
}

}  // namespace bellhop::level
