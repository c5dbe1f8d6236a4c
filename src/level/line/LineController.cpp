/*
 * Keeps a queue as a fixed list of places whose customers are stored as handles. Each lookup goes
 * through the game manager, so a customer that is gone reads as nobody without any clean-up here.
 * SetCustomer and RemoveCustomer only change entries; RearrangeCustomersLine also sends the
 * customers walking.
 */
#include "level/line/LineController.h"

#include <memory>

#include "level/GameManager.h"
#include "level/line/RouteView.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitStates.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

LineController::LineController(const RouteView& route, const GameManager& units)
    : LineController(route.Points(), units) {}

LineController::LineController(const std::vector<platform::Transform*>& points,
                               const GameManager& units)
    : _units(units) {
    _placeUnitMap.reserve(points.size());
    for (platform::Transform* point : points) {
        _placeUnitMap.emplace_back(point, utilities::Handle<UnitController>());
    }
}

UnitController* LineController::CustomerOf(const Place& place) const {
    return _units.FindUnit(place.second);
}

platform::Transform* LineController::GetAvailablePlace() const {
    for (const Place& place : _placeUnitMap) {
        // A handle left by a customer that is gone counts as free too.
        if (!CustomerOf(place)) {
            return place.first;
        }
    }
    return nullptr;
}

UnitController* LineController::GetFirstCustomer() const {
    return _placeUnitMap.empty() ? nullptr : CustomerOf(_placeUnitMap.front());
}

void LineController::RearrangeCustomersLine() {
    const size_t n = _placeUnitMap.size();
    // Running up to n inclusive lets the last step clear the last place: A, B, C becomes B, C,
    // nobody. Going upwards reads each entry before it is overwritten.
    for (size_t i = 1; i <= n; ++i) {
        const utilities::Handle<UnitController> handle =
            i < n ? _placeUnitMap[i].second : utilities::Handle<UnitController>();
        _placeUnitMap[i - 1].second = handle;
        // A gap or a customer that is gone still moves forward, but nobody is sent walking.
        if (UnitController* unit = _units.FindUnit(handle)) {
            unit->SwitchToState(
                std::make_unique<UnitWalkState>(_placeUnitMap[i - 1].first->position()));
        }
    }
}

void LineController::SetCustomer(platform::Transform* place, UnitController* unit) {
    // A place that is not in this queue changes nothing.
    for (auto& entry : _placeUnitMap) {
        if (entry.first == place) {
            entry.second = unit ? unit->Handle : utilities::Handle<UnitController>();
            return;
        }
    }
}

void LineController::RemoveCustomer(const UnitController* unit) {
    for (auto& entry : _placeUnitMap) {
        // Free places are skipped before the handles are compared; unit must not be null here,
        // unlike in SetCustomer.
        if (!entry.second.IsNull() && entry.second == unit->Handle) {
            entry.second = utilities::Handle<UnitController>();
        }
    }
}

}  // namespace bellhop::level
