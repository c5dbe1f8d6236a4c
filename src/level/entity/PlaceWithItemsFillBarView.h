#pragma once

#include <vector>

#include "level/entity/PlaceWithCashPileView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class ItemFillBarView;

// A paying place with work spots whose views are ItemFillBarViews.
class PlaceWithItemsFillBarView : public PlaceWithCashPileView {
public:
    static void Describe(platform::TypeBuilder<PlaceWithItemsFillBarView>& t);

    const std::vector<ItemFillBarView*>& Items() const { return _items; }

private:
    std::vector<ItemFillBarView*> _items;
};

}  // namespace bellhop::level
