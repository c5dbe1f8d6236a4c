#pragma once

#include <glm/vec3.hpp>

#include "core/Inject.h"
#include "core/Timer.h"
#include "level/StraightFlight.h"
#include "level/inventory/InventoryState.h"

namespace bellhop::level {

// Flies the supply along a straight line at constant speed from where it is
// to a fixed end position over flyTime seconds. On every frame whose
// position lies within 0.05 of the end it snaps to the end and raises the
// supply's ON_FLY_END; it keeps doing so until the owner switches the supply
// to rest or removes it.
class InventoryFlyState : public InventoryState {
public:
    // Within this distance of the end the flight has arrived.
    static constexpr float kArrivalDistance = StraightFlight::kArrivalDistance;

    InventoryFlyState(const glm::vec3& endPosition, float flyTime);

    void Initialize() override;
    void Dispose() override;

    float TimeElapsed() const { return _timeElapsed; }

private:
    void OnTICK();

    core::Timer* _timer = nullptr;
    BELLHOP_INJECT(InventoryFlyState, InventoryState, &InventoryFlyState::_timer)

    glm::vec3 _endPosition;
    glm::vec3 _startPosition{0.0f};
    float _flyTime;
    float _timeElapsed = 0.0f;
};

}  // namespace bellhop::level
