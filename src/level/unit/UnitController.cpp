#include "level/unit/UnitController.h"

#include "core/ActionExtentions.h"
#include "core/Context.h"
#include "core/Injector.h"
#include "records/config/GameConfig.h"
#include "level/unit/UnitView.h"
#include "platform/navigation/NavMeshAgent.h"

namespace bellhop::level {

UnitController::UnitController(UnitView* view, int32_t index, core::Context& context)
    : _view(view) {
    _view->Index = index;
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<UnitState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());
    const auto* config = _context->Get<game::GameConfig>();
    _model.WalkSpeed = config->CustomerWalkSpeed;
    _model.RotateSpeed = config->CustomerRotationSpeed;
    if (platform::NavMeshAgent* agent = _view->NavAgent()) {
        agent->SetSpeed(_model.WalkSpeed);
    }
}

UnitController::~UnitController() {
    // A state still entered would stay subscribed to the frame timer.
    if (_stateManager && _stateManager->Current()) {
        _stateManager->Dispose();
    }
}

void UnitController::FireUnitRemove() {
    core::ActionExtentions::SafeInvoke(_onRemove, this);
}

void UnitController::FireUnitRemoveFromLine() {
    core::ActionExtentions::SafeInvoke(_onRemoveFromLine, this);
}

void UnitController::Dispose() {
    _stateManager->Dispose();
}

}  // namespace bellhop::level
