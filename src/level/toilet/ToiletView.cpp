/*
 * Describes the block view to the type builder: the base type first, then the queue, record and
 * cabin members under their field names.
 */
#include "level/toilet/ToiletView.h"

#include "records/config/ToiletConfig.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/line/RouteView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void ToiletView::Describe(platform::TypeBuilder<ToiletView>& t) {
    t.Base<PlaceWithCashPileView>();
    t.Field("_line", &ToiletView::_line);
    t.Field("_config", &ToiletView::_config);
    t.Field("_items", &ToiletView::_items);
}

}  // namespace bellhop::level
