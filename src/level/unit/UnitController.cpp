/*
 * Sets up a unit's speeds from the configuration, passes its two removal events to their listeners
 * and leaves all behaviour to the state machine.
 */
#include "level/unit/UnitController.h"

#include "core/ActionExtentions.h"
#include "core/Context.h"
#include "records/config/GameConfig.h"
#include "level/unit/UnitView.h"
#include "platform/navigation/NavMeshAgent.h"

namespace bellhop::level {

UnitController::UnitController(UnitView* view, int32_t index, core::Context& context)
    : _view(view), _states(context, this) {
    _view->Index = index;
    // Read through the unit's own context, so _states must be constructed before this body runs.
    const auto* config = _states.Context().Get<game::GameConfig>();
    _model.WalkSpeed = config->CustomerWalkSpeed;
    _model.RotateSpeed = config->CustomerRotationSpeed;
    // A figure may lack an agent; its speeds are then kept in the model alone.
    if (platform::NavMeshAgent* agent = _view->NavAgent()) {
        agent->SetSpeed(_model.WalkSpeed);
    }
}

UnitController::~UnitController() {
}

void UnitController::FireUnitRemove() {
    core::ActionExtentions::SafeInvoke(_onRemove, this);
}

void UnitController::FireUnitRemoveFromLine() {
    core::ActionExtentions::SafeInvoke(_onRemoveFromLine, this);
}

void UnitController::Dispose() {
    _states.Machine().Dispose();
}

}  // namespace bellhop::level
