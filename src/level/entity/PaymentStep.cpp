#include "level/entity/PaymentStep.h"

#include <cstdint>

#include "records/GameModel.h"
#include "level/GameManager.h"
#include "level/entity/EntityModel.h"
#include "level/item/ItemController.h"

namespace bellhop::level {

bool PayPurchaseStep(GameManager& gameManager, EntityModel& entity, const glm::vec3& cashTarget) {
    game::GameModel& model = *gameManager.Model();
    if (model.Cash < 1) {
        return false;
    }
    const int32_t amount = ItemController::GetAmount(model.Cash);
    model.Cash -= amount;
    model.SetChanged();
    model.Save();
    entity.PricePurchase -= amount;
    entity.SetChanged();
    gameManager.FireFlyToRemoveCash(cashTarget);
    return entity.PricePurchase <= 0;
}

}  // namespace bellhop::level
