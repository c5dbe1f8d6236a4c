/*
 * Moves a cash pack along a straight line on each timer tick, either to a fixed point or to the
 * player. The flight to a fixed point finishes in OnEnd, which rests the pack in its pile or asks
 * the owner to take it away.
 */
#include "level/cash/CashFlyStates.h"

#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/StraightFlight.h"
#include "level/cash/CashController.h"
#include "level/player/PlayerController.h"
#include "level/unit/PlayerView.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void CashFlyToPositionState::Initialize() {
    _startPosition = _cash->Transform()->position();
    _timeElapsed = 0.0f;
    Subscriptions += _timer->TICK().Connect(this, &CashFlyToPositionState::OnTick);
}

void CashFlyToPositionState::Dispose() {}

// With a flight time of 1 second, ticks of 0.4 and a path of 10 units, the pack is placed at 0, 4,
// 8 and then, clamped, at 10, where it arrives.
void CashFlyToPositionState::OnTick() {
    platform::Transform* transform = _cash->Transform();
    transform->SetPosition(
        StraightFlight::PositionAt(_startPosition, _endPosition, _timeElapsed, _flyTime));
    _timeElapsed += _timer->DeltaTime();
    if (StraightFlight::HasArrived(transform->position(), _endPosition)) {
        // Closes the gap of up to 0.05 that counts as arrived, so a pack left idle rests exactly
        // on its slot.
        transform->SetPosition(_endPosition);
        OnEnd();
    }
}

void CashFlyToPileState::OnEnd() {
    _cash->Idle();
}

void CashFlyToRemoveState::OnEnd() {
    _cash->FireRemoveCash();
}

void CashFlyToPlayerState::Initialize() {
    _startPosition = _cash->Transform()->position();
    _timeElapsed = 0.0f;
    Subscriptions += _timer->TICK().Connect(this, &CashFlyToPlayerState::OnTick);
}

void CashFlyToPlayerState::Dispose() {}

void CashFlyToPlayerState::OnTick() {
    // The target is read anew every frame: the player may be walking away.
    const glm::vec3 target = _gameManager->Player->View()->AimPosition();
    platform::Transform* transform = _cash->Transform();
    // The start stays fixed while the target moves. Once the flight time is used up the fraction
    // is 1, which puts the pack on the player however far they have walked.
    transform->SetPosition(
        StraightFlight::PositionAt(_startPosition, target, _timeElapsed, _flyTime));
    _timeElapsed += _timer->DeltaTime();
    if (StraightFlight::HasArrived(transform->position(), target)) {
        _cash->FireRemoveCash();
    }
}

}  // namespace bellhop::level
