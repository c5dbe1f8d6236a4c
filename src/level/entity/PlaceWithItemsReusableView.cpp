/*
 * Describes one extra field, the list of reusable work spots, on top of those of the paying place.
 */
#include "level/entity/PlaceWithItemsReusableView.h"

#include "level/item/ItemReusableView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void PlaceWithItemsReusableView::Describe(platform::TypeBuilder<PlaceWithItemsReusableView>& t) {
    t.Base<PlaceWithCashPileView>();
    t.Field("_items", &PlaceWithItemsReusableView::_items);
}

}  // namespace bellhop::level
