/*
 * Turns each command to a pack into a switch of that pack's own state machine. The constructor
 * wires a private context, from which the states get this pack and the shared services. A flight
 * reads its start from the transform on entry, so PlaceAt has to come before the Fly call.
 */
#include "level/cash/CashController.h"

#include "core/ActionExtentions.h"
#include "core/Context.h"
#include "core/Injector.h"
#include "level/cash/CashFlyStates.h"
#include "level/cash/CashView.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

CashController::CashController(CashView* view, const glm::vec3& startPosition,
                               core::Context& context)
    : _view(view) {
    PlaceAt(startPosition);
    // The pack is installed in its own copy of the context, so its states are given this pack and
    // no other. The state manager is injected last, once the context is filled.
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<CashState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());
}

CashController::~CashController() {
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
}

platform::Transform* CashController::Transform() const {
    return _view->transform();
}

platform::Transform* CashController::Rotation() const {
    return _view->RotationNode();
}

void CashController::PlaceAt(const glm::vec3& position) {
    _view->transform()->SetPosition(position);
}

void CashController::Idle() {
    _stateManager->SwitchToState(std::make_unique<CashIdleState>());
}

void CashController::FlyToPile(const glm::vec3& endPosition) {
    _stateManager->SwitchToState(std::make_unique<CashFlyToPileState>(endPosition));
}

void CashController::FlyToRemove(const glm::vec3& endPosition) {
    _stateManager->SwitchToState(std::make_unique<CashFlyToRemoveState>(endPosition));
}

void CashController::FlyToPlayer() {
    _stateManager->SwitchToState<CashFlyToPlayerState>();
}

// The listener may release the view and leave the current state during this call, so flights make
// it their last step.
void CashController::FireRemoveCash() {
    core::ActionExtentions::SafeInvoke(_removeCash, this);
}

void CashController::Dispose() {
    _stateManager->Dispose();
}

}  // namespace bellhop::level
