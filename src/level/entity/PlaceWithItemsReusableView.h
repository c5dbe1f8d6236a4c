#pragma once

#include <vector>

#include "level/entity/PlaceWithCashPileView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class ItemReusableView;

// A paying place with work spots whose views are ItemReusableViews.
class PlaceWithItemsReusableView : public PlaceWithCashPileView {
public:
    static void Describe(platform::TypeBuilder<PlaceWithItemsReusableView>& t);

    const std::vector<ItemReusableView*>& Items() const { return _items; }

private:
    std::vector<ItemReusableView*> _items;
};

}  // namespace bellhop::level
