/*
 * Holds the fixed data of a spot and passes its three events on to their listeners, with the spot
 * itself as the argument.
 */
#include "level/item/ItemController.h"

#include <algorithm>

#include "core/ActionExtentions.h"

namespace bellhop::level {

ItemController::ItemController(platform::Transform* transform, float radius, ItemType type)
    : _transform(transform), _radius(radius), _type(type) {}

// A balance of 250 gives 10 and one of 7 gives 7; the minimum is taken in 64 bits, so a large
// balance is cut down before narrowing.
int32_t ItemController::GetAmount(int64_t cash) {
    return static_cast<int32_t>(std::min<int64_t>(cash, _amountDefault));
}

void ItemController::FireItemFinished() {
    core::ActionExtentions::SafeInvoke(_itemFinished, this);
}

void ItemController::FirePlayerOnItem() {
    core::ActionExtentions::SafeInvoke(_playerOnItem, this);
}

void ItemController::FireUnitLeftToiletCabine() {
    core::ActionExtentions::SafeInvoke(_unitLeftToiletCabine, this);
}

}  // namespace bellhop::level
