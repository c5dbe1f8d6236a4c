/*
 * Binds the names of the reception desk's fields to its private members through the type builder,
 * on top of what PlaceView describes; the class itself offers getters but no setters for them.
 */
#include "level/reception/ReceptionView.h"

#include "level/cash/CashPileView.h"
#include "level/item/ItemFillBarView.h"
#include "level/item/ItemView.h"
#include "level/line/RouteView.h"
#include "platform/content/TypeBuilder.h"
#include "records/config/ReceptionConfig.h"

namespace bellhop::level {

void ReceptionView::Describe(platform::TypeBuilder<ReceptionView>& t) {
    t.Base<PlaceView>();
    t.Field("_line", &ReceptionView::_line);
    t.Field("_config", &ReceptionView::_config);
    t.Field("_items", &ReceptionView::_items);
    t.Field("_cashPileView", &ReceptionView::_cashPileView);
    t.Field("_itemCashPileView", &ReceptionView::_itemCashPileView);
}

}  // namespace bellhop::level
