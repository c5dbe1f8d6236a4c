#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace bellhop::level {

class EntityHudView;
class EntityModel;
class GameManager;
class ItemController;

// The one payment path of every buyable kind (room, toilet block, area,
// reception level, staff, utility room, elevator). While the player stands
// on a place's buy spot, the spot raises PLAYER_ON_ITEM once a frame, and the
// place's state makes one step:
//
//     void RoomReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
//         if (!PayPurchaseStep(*_gameManager, *_room->Model(), *spot,
//                              PriceDisplayPosition(_room->View()->HudView(), *spot))) {
//             return;
//         }
//         // Bought: what a room does next (progress, its next state, ...).
//     }
//
// A step takes PaymentAmount from the balance through the money runner (a
// Payment: ledger, save, the record announced, MONEY_CHANGED), lowers the
// remaining price (in memory only: after a restart the full price is asked
// again), tells the place's observers (its label shows what is left) and
// sends cash flying from the player to the price display
// (FLY_TO_REMOVE_CASH). The step that pays the last of the price also
// completes the purchase or the upgrade, as every kind does it, and returns
// true; the caller then does only what its own kind does after it.

// What one frame takes: at most 10 (ItemController::GetAmount), never more
// than the balance, and never more than is still owed (a last step of 10 on
// a remaining 4 would take 6 for nothing). 0 when the balance is below 1 or
// nothing is owed.
int32_t PaymentAmount(int64_t balance, int32_t remaining);

// One step towards buying the place (its PricePurchase). When the price is
// paid, the place is bought: the buy spot's Duration becomes 0 (so it is not
// offered again when the player leaves it), the purchased flag is saved and
// read back into IsPurchased, and the model's observers are told. A place
// bought already pays nothing and returns false; a price of 0 is bought on
// the first step, with no cash.
bool PayPurchaseStep(GameManager& gameManager, EntityModel& place, ItemController& buySpot,
                     const glm::vec3& cashTarget);

// One step towards the place's next upgrade (its PriceUpdate). When the
// price is paid, the upgrade is done: the buy spot's Duration becomes 0, the
// level rises by one and is saved, the level rule runs again (UpdateModel:
// the next upgrade's price and target, or maxed) and the observers are told.
// A maxed place pays nothing and returns false. Whether the hotel's progress
// allows the upgrade is the caller's test (EntityUpdatableController::
// IsUpdatable), made before the step.
bool PayUpgradeStep(GameManager& gameManager, EntityModel& place, ItemController& buySpot,
                    const glm::vec3& cashTarget);

// Where paid cash flies to: the place's label, or the spot itself for a
// place without one.
glm::vec3 PriceDisplayPosition(const EntityHudView* label, const ItemController& buySpot);

}  // namespace bellhop::level
