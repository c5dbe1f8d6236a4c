#pragma once

#include <vector>

#include "level/entity/PlaceView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class ReceptionConfig;
}

namespace bellhop::level {

class CashPileView;
class ItemFillBarView;
class ItemView;
class RouteView;

// The reception desk: its record, its desk spots, the queue in front of it
// and its cash pile.
class ReceptionView : public PlaceView {
public:
    static void Describe(platform::TypeBuilder<ReceptionView>& t);

    const RouteView* Line() const { return _line; }
    const game::ReceptionConfig* Config() const { return _config; }
    const std::vector<ItemFillBarView*>& Items() const { return _items; }
    level::CashPileView* CashPileView() const { return _cashPileView; }
    ItemView* ItemCashPileView() const { return _itemCashPileView; }

private:
    RouteView* _line = nullptr;
    const game::ReceptionConfig* _config = nullptr;
    std::vector<ItemFillBarView*> _items;
    level::CashPileView* _cashPileView = nullptr;
    ItemView* _itemCashPileView = nullptr;
};

}  // namespace bellhop::level
