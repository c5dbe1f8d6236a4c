/*
 * Drives customers and receptionists through walking, standing and timed stays. Walking states
 * share StartWalk and a per-tick distance check, and differ in their target and in what
 * OnReachDistance does. A customer goes to the booked room, sleeps there, then visits a free
 * cabin, joins the toilet queue or heads for the exit. Stays count down on the timer's tick and
 * switch state themselves, so a switch comes last or is followed only by locals.
 */
#include "level/unit/UnitStates.h"

#include <glm/geometric.hpp>
#include <memory>

#include "core/Timer.h"
#include "level/entity/RoomView.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemToiletController.h"
#include "level/line/LineController.h"
#include "level/room/RoomController.h"
#include "level/room/RoomStates.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitView.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

namespace {

// A figure without an agent is left as it is.
void SetAgentEnabled(UnitView* view, bool enabled) {
    if (platform::NavMeshAgent* agent = view->NavAgent()) {
        agent->SetEnabled(enabled);
    }
}

// Customers and receptionists carry nothing.
constexpr int32_t kNoInventories = 0;

}  // namespace

// Walking.

void UnitWalkState::Initialize() {
    StartWalk();
}

// Needs _endPosition to be set already. The agent is enabled before it gets its destination,
// because the standing states turn it off.
void UnitWalkState::StartWalk() {
    UnitView* view = _unit->View();
    view->Walk(kNoInventories);
    SetAgentEnabled(view, true);
    if (platform::NavMeshAgent* agent = view->NavAgent()) {
        agent->SetDestination(_endPosition);
    }
    _bestDistance = glm::distance(view->Position(), _endPosition);
    _bestTime = _timer->Time();
    Subscriptions += _timer->TICK().Connect(this, &UnitWalkState::OnTick);
}

void UnitWalkState::Dispose() {}

void UnitWalkState::OnTick() {
    const float distance = glm::distance(_unit->View()->Position(), _endPosition);
    // Only a gain of more than 0.01 counts as progress. From a best of 5.00, reaching 4.995
    // changes nothing, but 4.985 becomes the new best; slow steps still add up because the best
    // stays put until then.
    if (distance < _bestDistance - 0.01f) {
        _bestDistance = distance;
        _bestTime = _timer->Time();
    }
    // Kept last, since OnReachDistance may replace this state.
    if (distance <= kArriveDistance) {
        OnReachDistance();
    }
}

// Walking away does not reset this: with the best distance reached at time 12, the result at time
// 20 is 8.
float UnitWalkState::SecondsWithoutProgress() const {
    return _timer->Time() - _bestTime;
}

// Default ending, used by customers walking to a queue place: they stand there until a cabin is
// free for them.
void UnitWalkState::OnReachDistance() {
    _unit->SwitchToState(std::make_unique<UnitIdleState>());
}

// Standing.

void UnitIdleState::Initialize() {
    UnitView* view = _unit->View();
    SetAgentEnabled(view, false);
    view->Idle(view->Sex(), kNoInventories);
}

void UnitReceptionState::Initialize() {
    UnitView* view = _unit->View();
    SetAgentEnabled(view, false);
    view->Reception();
    view->Euler(glm::vec3(0.0f, 180.0f, 0.0f));
}

// To the room and in it.

void UnitWalkToRoomState::Initialize() {
    _room = _gameManager->CustomerRoom(_unit->Handle);
    // The target is set before StartWalk, which reads it.
    _endPosition = _room->View()->CustomerPosition()->position();
    StartWalk();
    _unit->FireUnitRemoveFromLine();
}

void UnitWalkToRoomState::OnReachDistance() {
    // Copied because the unit's switch ends this state, while the room still has to be marked
    // occupied.
    RoomController* room = _room;
    _unit->SwitchToState(std::make_unique<UnitInRoomState>());
    room->SwitchToState(std::make_unique<RoomOccupiedState>());
}

void UnitInRoomState::Initialize() {
    _room = _gameManager->CustomerRoom(_unit->Handle);
    // Copied so that the countdown leaves the room's model unchanged.
    _stayDuration = _room->Model()->StayDuration;
    UnitView* view = _unit->View();
    SetAgentEnabled(view, false);
    platform::Transform* bed = _room->View()->CustomerPosition();
    view->Position(bed->position());
    view->Euler(bed->eulerAngles());
    if (platform::Transform* inner = view->LocalTransform()) {
        // Kept for Dispose, as the figure is shifted along its local z axis only while it sleeps.
        _initLocalPosition = inner->localPosition();
        inner->SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f) * _unitSleepDistance);
    }
    view->Sleep();
    Subscriptions += _timer->TICK().Connect(this, &UnitInRoomState::OnTick);
}

// Without this the sleeping offset would carry over into the walk that follows.
void UnitInRoomState::Dispose() {
    if (platform::Transform* inner = _unit->View()->LocalTransform()) {
        inner->SetLocalPosition(_initLocalPosition);
    }
}

void UnitInRoomState::OnTick() {
    _stayDuration -= _timer->DeltaTime();
    if (_stayDuration > 0.0f) {
        return;
    }
    // The booking is dropped before the choice below, because each branch ends this state.
    _gameManager->CustomerRoomMap.Remove(_unit->Handle);
    const glm::vec3 exit = _levelView->UnitRemovePoint()->position();
    // Preference runs from a free cabin to a queue place to the exit; with no block in the area,
    // or with the queue full, the customer leaves without a visit.
    ToiletController* toilet = _gameManager->FindToilet(_unit->Area);
    if (!toilet) {
        _unit->SwitchToState(std::make_unique<UnitWalkToRemoveState>(exit));
        return;
    }
    if (ItemToiletController* cabine = toilet->GetAvailableCabine()) {
        _unit->SwitchToState(std::make_unique<UnitWalkToCabineState>(toilet, cabine));
        return;
    }
    if (platform::Transform* place = toilet->Line()->GetAvailablePlace()) {
        // The place is assigned before the walk begins, so it is already taken while the customer
        // is on the way.
        toilet->Line()->SetCustomer(place, _unit);
        _unit->SwitchToState(std::make_unique<UnitWalkState>(place->position()));
        return;
    }
    _unit->SwitchToState(std::make_unique<UnitWalkToRemoveState>(exit));
}

// To a cabin and in it.

UnitWalkToCabineState::UnitWalkToCabineState(ToiletController* toilet, ItemController* item)
    : _toilet(toilet), _cabine(dynamic_cast<ItemToiletController*>(item)) {
    if (_cabine) {
        const glm::vec3 at = _cabine->View->CustomerPosition();
        // Height is set to 0 because arrival is measured in three dimensions: a spot at (4, 1.2,
        // 7) becomes (4, 0, 7).
        _endPosition = glm::vec3(at.x, 0.0f, at.z);
    }
}

void UnitWalkToCabineState::Initialize() {
    StartWalk();
    // Reserves the cabin from the first step, not on arrival, so no other customer is sent to it
    // meanwhile.
    _toilet->CabinesMap().Set(_cabine, false);
    Subscriptions += _timer->TICK().Connect(this, &UnitWalkToCabineState::OnDoorCheck);
}

void UnitWalkToCabineState::Dispose() {
    UnitWalkState::Dispose();
}

void UnitWalkToCabineState::OnDoorCheck() {
    if (glm::distance(_unit->View()->Position(), _endPosition) <= _openDoorDistance) {
        _cabine->View->OpenDoor();
        _gameManager->FireDoorOpened(_cabine->View->Position());
        // The door opens once per walk; without this it would open again on each tick near the
        // cabin.
        _timer->TICK().Remove(this, &UnitWalkToCabineState::OnDoorCheck);
    }
}

void UnitWalkToCabineState::OnReachDistance() {
    _unit->SwitchToState(std::make_unique<UnitInToiletCabineState>(_cabine));
}

void UnitInToiletCabineState::Initialize() {
    _toiletDuration = _cabine->StayDuration;
    ItemToiletCabineView* cabinView = _cabine->View;
    cabinView->CloseDoor();
    UnitView* view = _unit->View();
    SetAgentEnabled(view, false);
    view->Service(cabinView->UnitAnimationType());
    view->Euler(glm::vec3(0.0f, cabinView->UnitAngle(), 0.0f));
    Subscriptions += _timer->TICK().Connect(this, &UnitInToiletCabineState::OnTick);
}

void UnitInToiletCabineState::Dispose() {}

void UnitInToiletCabineState::OnTick() {
    _toiletDuration -= _timer->DeltaTime();
    if (_toiletDuration > 0.0f) {
        return;
    }
    _cabine->View->OpenDoor();
    _gameManager->FireDoorOpened(_cabine->View->Position());
    _cabine->View->CloseDoorWithDelay();
    // The block's listener runs here, before this unit moves on: it takes the fee, counts the
    // visit and may already send the next customer.
    _cabine->FireUnitLeftToiletCabine();
    _unit->SwitchToState(
        std::make_unique<UnitWalkToRemoveState>(_levelView->UnitRemovePoint()->position()));
}

// Out.

void UnitWalkToRemoveState::Initialize() {
    StartWalk();
    // Cleared only now, since the end of the room stay still needs the area to find its toilet
    // block.
    _unit->Area = -1;
}

// Sets no further state; what happens to the unit is left to the listener of ON_REMOVE.
void UnitWalkToRemoveState::OnReachDistance() {
    _unit->FireUnitRemove();
}

}  // namespace bellhop::level
