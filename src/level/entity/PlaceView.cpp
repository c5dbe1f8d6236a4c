/*
 * Ties the buy-or-upgrade spot and the furniture holder to their field names, after declaring the
 * label view as base type.
 */
#include "level/entity/PlaceView.h"

#include "level/item/ItemView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void PlaceView::Describe(platform::TypeBuilder<PlaceView>& t) {
    t.Base<EntityWithHudView>();
    t.Field("_itemBuyUpdateView", &PlaceView::_itemBuyUpdateView);
    t.Field("_meshesHolder", &PlaceView::_meshesHolder);
}

}  // namespace bellhop::level
