/*
 * Describes one extra field, the list of fill-bar work spots, on top of those of the paying place.
 */
#include "level/entity/PlaceWithItemsFillBarView.h"

#include "level/item/ItemFillBarView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void PlaceWithItemsFillBarView::Describe(platform::TypeBuilder<PlaceWithItemsFillBarView>& t) {
    t.Base<PlaceWithCashPileView>();
    t.Field("_items", &PlaceWithItemsFillBarView::_items);
}

}  // namespace bellhop::level
