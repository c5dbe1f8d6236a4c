#pragma once

#include <vector>

#include "level/entity/PlaceWithCashPileView.h"

namespace bellhop::level {

class ItemReusableView;

// A paying place with work spots whose views are ItemReusableViews.
class PlaceWithItemsReusableView : public PlaceWithCashPileView {
public:
    const std::vector<ItemReusableView*>& Items() const { return _items; }

private:
    std::vector<ItemReusableView*> _items;
};

}  // namespace bellhop::level
