#pragma once

#include <utility>
#include <vector>

#include "platform/Object.h"

namespace bellhop::platform {
class Transform;
}

namespace bellhop::level {

class RouteView;
class UnitController;

// A queue: one standing place per route point, in route order, each with
// the customer standing on it or walking to it (or nobody). The places never
// change after construction, only who stands on them.
class LineController : public platform::Object {
public:
    using Place = std::pair<platform::Transform*, UnitController*>;

    explicit LineController(const RouteView& route);
    // For tests and places built in code.
    explicit LineController(const std::vector<platform::Transform*>& points);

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

private:
    std::vector<Place> _placeUnitMap;
};

}  // namespace bellhop::level
