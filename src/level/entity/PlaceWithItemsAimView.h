#pragma once

#include <vector>

#include "level/entity/PlaceWithCashPileView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class ItemAimView;

// A paying place with work spots whose views are ItemAimViews.
class PlaceWithItemsAimView : public PlaceWithCashPileView {
public:
    static void Describe(platform::TypeBuilder<PlaceWithItemsAimView>& t);

    const std::vector<ItemAimView*>& Items() const { return _items; }

private:
    std::vector<ItemAimView*> _items;
};

}  // namespace bellhop::level
