/*
 * Adds the cash pile and its collection spot to the fields described for a walled place, which is
 * declared as the base type.
 */
#include "level/entity/PlaceWithCashPileView.h"

#include "level/cash/CashPileView.h"
#include "level/item/ItemView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void PlaceWithCashPileView::Describe(platform::TypeBuilder<PlaceWithCashPileView>& t) {
    t.Base<PlaceWithWallsView>();
    t.Field("_cashPileView", &PlaceWithCashPileView::_cashPileView);
    t.Field("_itemCashPileView", &PlaceWithCashPileView::_itemCashPileView);
}

}  // namespace bellhop::level
