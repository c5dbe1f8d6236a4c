#include "level/line/LineController.h"

#include <memory>

#include "level/line/RouteView.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitStates.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

LineController::LineController(const RouteView& route) : LineController(route.Points()) {}

LineController::LineController(const std::vector<platform::Transform*>& points) {
    _placeUnitMap.reserve(points.size());
    for (platform::Transform* point : points) {
        _placeUnitMap.emplace_back(point, nullptr);
    }
}

platform::Transform* LineController::GetAvailablePlace() const {
    for (const auto& [place, unit] : _placeUnitMap) {
        if (!unit) {
            return place;
        }
    }
    return nullptr;
}

UnitController* LineController::GetFirstCustomer() const {
    return _placeUnitMap.empty() ? nullptr : _placeUnitMap.front().second;
}

void LineController::RearrangeCustomersLine() {
    const size_t n = _placeUnitMap.size();
    for (size_t i = 1; i <= n; ++i) {
        UnitController* unit = i < n ? _placeUnitMap[i].second : nullptr;
        _placeUnitMap[i - 1].second = unit;
        if (unit) {
            unit->SwitchToState(
                std::make_unique<UnitWalkState>(_placeUnitMap[i - 1].first->position()));
        }
    }
}

void LineController::SetCustomer(platform::Transform* place, UnitController* unit) {
    for (auto& entry : _placeUnitMap) {
        if (entry.first == place) {
            entry.second = unit;
            return;
        }
    }
}

void LineController::RemoveCustomer(const UnitController* unit) {
    for (auto& entry : _placeUnitMap) {
        if (entry.second == unit) {
            entry.second = nullptr;
        }
    }
}

}  // namespace bellhop::level
