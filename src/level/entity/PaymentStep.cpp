/*
 * Takes a place's price from the player's cash one step per call and completes the purchase or
 * upgrade in the call that brings the price to zero. Both entry points pass their own price field
 * of the model by reference to PaidInFull, so what is left to pay carries over from call to call.
 * The completion code runs after that helper reports true.
 */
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

// Pays one step off `price` and shows it. True when the price is paid in
// full (a price of 0 is, with no step).
bool PaidInFull(GameManager& gameManager, EntityModel& place, int32_t& price,
                const glm::vec3& cashTarget) {
    if (price <= 0) {
        return true;
    }
    const int32_t amount = PaymentAmount(gameManager.Model()->Cash, price);
    // The price is lowered only after the money runner reports a payment, so a payment of 0 leaves
    // the debt as it was.
    if (amount == 0 ||
        gameManager.Money().Run(MoneyCommand::Payment(place, amount, cashTarget)) == 0) {
        return false;
    }
    // With 14 owed and a step of 10, this leaves 4 and the result is false; the next step pays 4
    // and returns true.
    price -= amount;
    place.SetChanged();
    gameManager.FireFlyToRemoveCash(cashTarget);
    return price <= 0;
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
    if (place.IsPurchased || !PaidInFull(gameManager, place, place.PricePurchase, cashTarget)) {
        return false;
    }
    buySpot.Model()->Duration = 0.0f;
    game::GameModel::SavePlaceIsPurchased(place.ID);
    // The save must come first, because the flag is read back from what was saved.
    place.IsPurchased = gameManager.Model()->LoadPlaceIsPurchased(place.ID);
    place.SetChanged();
    return true;
}

bool PayUpgradeStep(GameManager& gameManager, EntityModel& place, ItemController& buySpot,
                    const glm::vec3& cashTarget) {
    if (place.IsMaxed || !PaidInFull(gameManager, place, place.PriceUpdate, cashTarget)) {
        return false;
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
