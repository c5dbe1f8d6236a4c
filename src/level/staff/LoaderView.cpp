#include "level/staff/LoaderView.h"

#include "level/item/ItemView.h"
#include "level/unit/LoaderUnitView.h"
#include "platform/content/TypeBuilder.h"
#include "records/config/LoaderConfig.h"

namespace bellhop::level {

void LoaderView::Describe(platform::TypeBuilder<LoaderView>& t) {
    t.Base<EntityWithHudView>();
    t.Field("_targetInventory", &LoaderView::_targetInventory);
    t.Field("_config", &LoaderView::_config);
    t.Field("_unitView", &LoaderView::_unitView);
    t.Field("_itemBuyUpdateView", &LoaderView::_itemBuyUpdateView);
}

}  // namespace bellhop::level
