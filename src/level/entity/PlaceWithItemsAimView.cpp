/*
 * Describes one extra field, the list of aim-view work spots, on top of the paying place's own.
 */
#include "level/entity/PlaceWithItemsAimView.h"

#include "level/item/ItemAimView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void PlaceWithItemsAimView::Describe(platform::TypeBuilder<PlaceWithItemsAimView>& t) {
    t.Base<PlaceWithCashPileView>();
    t.Field("_items", &PlaceWithItemsAimView::_items);
}

}  // namespace bellhop::level
