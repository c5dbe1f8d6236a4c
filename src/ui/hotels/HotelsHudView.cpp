/*
 * Binds the screen's close button, slot container and slot template to string field names, which
 * stay unchanged if a C++ member is renamed.
 */
#include "ui/hotels/HotelsHudView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace bellhop::ui {

void HotelsHudView::Describe(platform::TypeBuilder<HotelsHudView>& t) {
    t.Field("_closeButton", &HotelsHudView::_closeButton);
    t.Field("_container", &HotelsHudView::_container);
    t.Field("_slotTemplate", &HotelsHudView::_slotTemplate);
}

}  // namespace bellhop::ui
