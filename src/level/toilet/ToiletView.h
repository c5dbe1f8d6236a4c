#pragma once

#include <vector>

#include "level/entity/PlaceWithCashPileView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class ToiletConfig;
}

namespace bellhop::level {

class ItemToiletCabineView;
class RouteView;

// A toilet block: its record, its cabins and the queue in front of it.
class ToiletView : public PlaceWithCashPileView {
public:
    static void Describe(platform::TypeBuilder<ToiletView>& t);

    const RouteView* Line() const { return _line; }
    const game::ToiletConfig* Config() const { return _config; }
    const std::vector<ItemToiletCabineView*>& Items() const { return _items; }

private:
    RouteView* _line = nullptr;
    const game::ToiletConfig* _config = nullptr;
    std::vector<ItemToiletCabineView*> _items;
};

}  // namespace bellhop::level
