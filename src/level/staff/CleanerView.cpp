/*
 * Binds the cleaner's target kind of spot to its name and leaves the fields common to hired staff
 * to DescribeHired.
 */
#include "level/staff/CleanerView.h"

#include "level/item/ItemView.h"
#include "level/unit/CleanerUnitView.h"
#include "platform/content/TypeBuilder.h"
#include "records/config/CleanerConfig.h"

namespace bellhop::level {

void CleanerView::Describe(platform::TypeBuilder<CleanerView>& t) {
    t.Base<EntityWithHudView>();
    t.Field("_targetItem", &CleanerView::_targetItem);
    DescribeHired(t);
}

}  // namespace bellhop::level
