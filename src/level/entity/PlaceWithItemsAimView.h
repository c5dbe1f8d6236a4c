#pragma once

#include <vector>

#include "level/entity/PlaceWithCashPileView.h"

namespace bellhop::level {

class ItemAimView;

// A paying place with work spots whose views are ItemAimViews.
class PlaceWithItemsAimView : public PlaceWithCashPileView {
public:
    const std::vector<ItemAimView*>& Items() const { return _items; }

private:
    std::vector<ItemAimView*> _items;
};

}  // namespace bellhop::level
