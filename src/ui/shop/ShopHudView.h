#pragma once

#include <vector>

#include "core/Event.h"
#include "core/OneListener.h"
#include "uikit/BaseHud.h"

namespace bellhop::platform {
class Button;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

class ShopProductView;

// The shop screen: its product cards in display order and a close button.
class ShopHudView : public BaseHud {
public:
    static void Describe(platform::TypeBuilder<ShopHudView>& t);

    // Raised when the game window gets the player's focus back.
    core::Event<core::OneListener<>> ON_APPLICATION_FOCUS() {
        return core::Event<core::OneListener<>>(_onApplicationFocus);
    }

    platform::Button* CloseBtn() const { return _closeBtn; }
    const std::vector<ShopProductView*>& ProductForAds() const { return _productForAds; }

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnApplicationFocus(bool hasFocus) override;

private:
    core::OneListener<> _onApplicationFocus;
    platform::Button* _closeBtn = nullptr;
    std::vector<ShopProductView*> _productForAds;
};

}  // namespace bellhop::ui
