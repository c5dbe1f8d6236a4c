#include "level/entity/PlaceWithCashPileView.h"

#include "level/item/ItemView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void PlaceWithCashPileView::Describe(platform::TypeBuilder<PlaceWithCashPileView>& t) {
    t.Base<PlaceWithWallsView>();
    // _cashPileView is described with the cash pile view itself, once piles
    // join the game.
    t.Field("_itemCashPileView", &PlaceWithCashPileView::_itemCashPileView);
}

}  // namespace bellhop::level
