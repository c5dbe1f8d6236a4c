/*
 * Exposes the shop's cards and close button, and turns focus changes into an event that fires only
 * when focus returns, not when it is lost.
 */
#include "ui/shop/ShopHudView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "ui/shop/ShopProductView.h"

namespace bellhop::ui {

void ShopHudView::Describe(platform::TypeBuilder<ShopHudView>& t) {
    t.Field("_closeBtn", &ShopHudView::_closeBtn);
    t.Field("_productForAds", &ShopHudView::_productForAds);
}

void ShopHudView::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        _onApplicationFocus.Invoke();
    }
}

}  // namespace bellhop::ui
