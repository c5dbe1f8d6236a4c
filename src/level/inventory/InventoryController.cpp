/*
 * Runs one carried supply as a state machine whose states are injected from the supply's own
 * context. Fly and Idle each enter a newly built state, and the Fire methods pass events from the
 * states to the owner's listeners.
 */
#include "level/inventory/InventoryController.h"

#include "core/ActionExtentions.h"
#include "core/Context.h"
#include "core/Injector.h"
#include "level/inventory/InventoryFlyState.h"
#include "level/inventory/InventoryIdleState.h"

namespace bellhop::level {

InventoryController::InventoryController(InventoryView* view, InventoryType type,
                                         core::Context& context)
    : _type(type), _view(view) {
    // Working on a copy keeps this supply and its injector out of the parent context, so supplies
    // built from the same parent don't replace one another there.
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<InventoryState>>();
    // Supplies log their state changes.
    _stateManager->IsSendLogs = true;
    _injector->Inject(_stateManager.get());
}

InventoryController::~InventoryController() {
    // An owner that forgot Dispose must not leave a flight subscribed to
    // the frame timer.
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
}

void InventoryController::Fly(const glm::vec3& endPosition, float flyTime) {
    SwitchToState(std::make_unique<InventoryFlyState>(endPosition, flyTime));
}

void InventoryController::Idle() {
    SwitchToState(std::make_unique<InventoryIdleState>());
}

void InventoryController::FireFlyEnd() {
    core::ActionExtentions::SafeInvoke(_onFlyEnd, this);
}

// Only notifies the listener; the current state is not left here.
void InventoryController::FireRemove() {
    core::ActionExtentions::SafeInvoke(_onRemove, this);
}

void InventoryController::Dispose() {
    _stateManager->Dispose();
}

}  // namespace bellhop::level
