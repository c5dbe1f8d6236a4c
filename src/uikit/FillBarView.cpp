/*
 * Registers the bar's three parts under their field names; the bar has no fill logic, and callers
 * reach the parts through its getters.
 */
#include "uikit/FillBarView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace bellhop::ui {

void FillBarView::Describe(platform::TypeBuilder<FillBarView>& t) {
    t.Field("_holder", &FillBarView::_holder);
    t.Field("_marker", &FillBarView::_marker);
    t.Field("_fillImage", &FillBarView::_fillImage);
}

}  // namespace bellhop::ui
