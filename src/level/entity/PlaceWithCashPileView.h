#pragma once

#include "level/entity/PlaceWithWallsView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class CashPileView;
class ItemView;

// A paying place: walls, and a cash pile beside it with its collection spot.
class PlaceWithCashPileView : public PlaceWithWallsView {
public:
    static void Describe(platform::TypeBuilder<PlaceWithCashPileView>& t);

    level::CashPileView* CashPileView() const { return _cashPileView; }
    // The view of the collection spot.
    ItemView* ItemCashPileView() const { return _itemCashPileView; }

private:
    level::CashPileView* _cashPileView = nullptr;
    ItemView* _itemCashPileView = nullptr;
};

}  // namespace bellhop::level
