#include "level/entity/PaymentStep.h"

#include <algorithm>

#include "level/GameManager.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityModel.h"
#include "level/item/ItemController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"

namespace bellhop::level {

namespace {

// Pays one step off `remaining` and shows it; false when nothing was paid.
bool PayStep(GameManager& gameManager, EntityModel& place, int32_t& remaining,
             const glm::vec3& cashTarget) {
    game::GameModel& record = *gameManager.Model();
    const int32_t amount = PaymentAmount(record.Cash, remaining);
    if (amount == 0) {
        return false;
    }
    record.Cash -= amount;
    record.Save();
    record.SetChanged();
    remaining -= amount;
    place.SetChanged();
    gameManager.FireFlyToRemoveCash(cashTarget);
    return true;
}

}  // namespace

int32_t PaymentAmount(int64_t balance, int32_t remaining) {
    if (balance < 1 || remaining <= 0) {
        return 0;
    }
    return std::min(ItemController::GetAmount(balance), remaining);
}

bool PayPurchaseStep(GameManager& gameManager, EntityModel& place, ItemController& buySpot,
                     const glm::vec3& cashTarget) {
    if (place.IsPurchased) {
        return false;
    }
    if (place.PricePurchase > 0) {
        const bool paid = PayStep(gameManager, place, place.PricePurchase, cashTarget);
        if (!paid || place.PricePurchase > 0) {
            return false;
        }
    }
    buySpot.Model()->Duration = 0.0f;
    game::GameModel::SavePlaceIsPurchased(place.ID);
    place.IsPurchased = gameManager.Model()->LoadPlaceIsPurchased(place.ID);
    place.SetChanged();
    return true;
}

bool PayUpgradeStep(GameManager& gameManager, EntityModel& place, ItemController& buySpot,
                    const glm::vec3& cashTarget) {
    if (place.IsMaxed) {
        return false;
    }
    if (place.PriceUpdate > 0) {
        const bool paid = PayStep(gameManager, place, place.PriceUpdate, cashTarget);
        if (!paid || place.PriceUpdate > 0) {
            return false;
        }
    }
    buySpot.Model()->Duration = 0.0f;
    place.Lvl += 1;
    game::GameModel::SavePlaceLvl(place.ID, place.Lvl);
    place.UpdateModel();
    place.SetChanged();
    return true;
}

glm::vec3 PriceDisplayPosition(const EntityHudView* label, const ItemController& buySpot) {
    if (label) {
        return label->transform()->position();
    }
    return buySpot.Transform()->position();
}

}  // namespace bellhop::level
