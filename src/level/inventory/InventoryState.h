#pragma once

#include "core/Inject.h"
#include "core/State.h"

namespace bellhop::level {

class InventoryController;

// A state of one carried supply.
class InventoryState : public core::State {
protected:
    InventoryController* _inventory = nullptr;
    BELLHOP_INJECT_PROTECTED(InventoryState, core::State, &InventoryState::_inventory)
};

}  // namespace bellhop::level

// Injected fields need their types complete in every file that sees them.
#include "level/inventory/InventoryController.h"  // IWYU pragma: keep
