/*
 * Raises the four staff events, each passing the unit itself to the matching listener field, so a
 * handler can tell from its argument which unit bought in or arrived.
 */
#include "level/player/StaffController.h"

#include "core/ActionExtentions.h"

namespace bellhop::level {

void StaffController::FireStaffPurchased() {
    core::ActionExtentions::SafeInvoke(_onPurchased, this);
}

void StaffController::FireStaffArrivedToUtility() {
    core::ActionExtentions::SafeInvoke(_onArrivedToUtility, this);
}

void StaffController::FireArrivedToItem() {
    core::ActionExtentions::SafeInvoke(_onArrivedToItem, this);
}

void StaffController::FireArrivedHome() {
    core::ActionExtentions::SafeInvoke(_onArrivedHome, this);
}

}  // namespace bellhop::level
