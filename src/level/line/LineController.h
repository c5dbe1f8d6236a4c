#pragma once

#include <utility>
#include <vector>

#include "platform/Object.h"
#include "utilities/HandleTable.h"

namespace bellhop::platform {
class Transform;
}

namespace bellhop::level {

class GameManager;
class RouteView;
class UnitController;

// A queue: one standing place per route point, in route order, each with
// the customer standing on it or walking to it (or nobody), by handle: a
// customer that is gone stands nowhere. The places never change after
// construction, only who stands on them.
class LineController : public platform::Object {
public:
    using Place = std::pair<platform::Transform*, utilities::Handle<UnitController>>;

    LineController(const RouteView& route, const GameManager& units);
    // For tests and places built in code.
    LineController(const std::vector<platform::Transform*>& points, const GameManager& units);

    // The first place without a customer, or nullptr.
    platform::Transform* GetAvailablePlace() const;
    // The customer on the first place, or nullptr.
    UnitController* GetFirstCustomer() const;
    // Moves every entry one place forward, gaps included; whoever stood on
    // the first place is dropped (callers send the head away first). Each
    // customer that moved walks to its new place.
    void RearrangeCustomersLine();

    // Puts a customer on a place of this queue (nullptr clears it).
    void SetCustomer(platform::Transform* place, UnitController* unit);
    // Clears every place the customer holds (it left the queue some other
    // way).
    void RemoveCustomer(const UnitController* unit);

    // The places in route order.
    const std::vector<Place>& PlaceUnitMap() const { return _placeUnitMap; }
    // The customer of a place entry, or nullptr.
    UnitController* CustomerOf(const Place& place) const;

private:
    std::vector<Place> _placeUnitMap;
    const GameManager& _units;
};

}  // namespace bellhop::level
