/*
 * Registers a loader view's fields with the type builder: the base first, then its supply kind,
 * then the fields shared through DescribeHired.
 */
#include "level/staff/LoaderView.h"

#include "level/item/ItemView.h"
#include "level/unit/LoaderUnitView.h"
#include "platform/content/TypeBuilder.h"
#include "records/config/LoaderConfig.h"

namespace bellhop::level {

void LoaderView::Describe(platform::TypeBuilder<LoaderView>& t) {
    t.Base<EntityWithHudView>();
    t.Field("_targetInventory", &LoaderView::_targetInventory);
    DescribeHired(t);
}

}  // namespace bellhop::level
