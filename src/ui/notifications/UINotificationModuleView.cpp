/*
 * Exposes the notice pool under the field name UINotification; the module takes notices from it
 * and returns them.
 */
#include "ui/notifications/UINotificationModuleView.h"

#include "platform/content/TypeBuilder.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::ui {

void UINotificationModuleView::Describe(platform::TypeBuilder<UINotificationModuleView>& t) {
    t.Field("UINotification", &UINotificationModuleView::UINotification);
}

}  // namespace bellhop::ui
