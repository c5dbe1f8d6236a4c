/*
 * Adds the icon list to the fields described by its base, which does the mesh switching.
 */
#include "level/entity/ConstructionInsideView.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void ConstructionInsideView::Describe(platform::TypeBuilder<ConstructionInsideView>& t) {
    t.Base<ConstructionItemView>();
    t.Field("_icons", &ConstructionInsideView::_icons);
}

}  // namespace bellhop::level
