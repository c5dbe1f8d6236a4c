#include "level/inventory/InventoryFlyState.h"

#include "core/Timer.h"
#include "level/StraightFlight.h"
#include "level/inventory/InventoryController.h"
#include "level/inventory/InventoryView.h"
#include "platform/Time.h"

namespace bellhop::level {

InventoryFlyState::InventoryFlyState(const glm::vec3& endPosition, float flyTime)
    : _endPosition(endPosition), _flyTime(flyTime) {}

void InventoryFlyState::Initialize() {
    _startPosition = _inventory->View()->Position();
    Subscriptions += _timer->TICK().Connect(this, &InventoryFlyState::OnTICK);
}

void InventoryFlyState::Dispose() {}

void InventoryFlyState::OnTICK() {
    InventoryView* view = _inventory->View();
    // The elapsed time before this frame's advance: the first frame of a
    // flight leaves the supply at its start.
    view->Position(
        StraightFlight::PositionAt(_startPosition, _endPosition, _timeElapsed, _flyTime));
    _timeElapsed += platform::Time::DeltaTime();
    if (StraightFlight::HasArrived(view->Position(), _endPosition)) {
        view->Position(_endPosition);
        // The owner may switch or remove the supply from here: nothing of
        // this state is touched afterwards.
        _inventory->FireFlyEnd();
    }
}

}  // namespace bellhop::level
