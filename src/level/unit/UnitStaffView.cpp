/*
 * Adds the inventory holder to the type description, on top of what the unit view describes.
 */
#include "level/unit/UnitStaffView.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void UnitStaffView::Describe(platform::TypeBuilder<UnitStaffView>& t) {
    t.Base<UnitView>();
    t.Field("_inventoryHolder", &UnitStaffView::_inventoryHolder);
}

}  // namespace bellhop::level
