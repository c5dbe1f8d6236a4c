#pragma once

#include <cstdint>
#include <string>

#include "core/Event.h"
#include "core/OneListener.h"
#include "platform/Color.h"
#include "uikit/BaseHud.h"

namespace bellhop::platform {
class Button;
class GameObject;
class Image;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class ShopProductConfig;
}

namespace bellhop::ui {

// One card of the shop: a product paid for by watching a rewarded ad. While
// its product cools down the card wears its inactive colours and its price
// shows the time left; it stays pressable all the same.
class ShopProductView : public BaseHud {
public:
    static constexpr const char* _cashPattern = "{0} {1}";

    static void Describe(platform::TypeBuilder<ShopProductView>& t);

    // Raised with the product's ID when the card is pressed.
    core::Event<core::OneListener<const std::string&>> ON_CLICK() {
        return core::Event<core::OneListener<const std::string&>>(_onClick);
    }

    const game::ShopProductConfig* Config() const { return _config; }
    platform::Text* PriceText() const { return _priceText; }
    platform::Button* Button() const { return _button; }

    // Title and price; a cash product's amount as the green cash icon and
    // the cash it pays now.
    void Initialize(const std::string& price, int64_t cash);
    // Available (authored colours, fade shown) or cooling down.
    void SetInteractable(bool interactable);
    bool IsInteractable() const { return _interactable; }

    void OnButtonClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    core::OneListener<const std::string&> _onClick;
    const game::ShopProductConfig* _config = nullptr;
    platform::Button* _button = nullptr;
    platform::Text* _titleText = nullptr;
    platform::Text* _amountText = nullptr;
    platform::Text* _priceText = nullptr;
    platform::Image* _imageRim = nullptr;
    platform::Image* _imageBG = nullptr;
    platform::GameObject* _imageFade = nullptr;
    platform::Color _inactiveColor{0.55f, 0.55f, 0.55f, 1.0f};
    platform::Color _inactiveColorRim{0.4f, 0.4f, 0.4f, 1.0f};
    platform::Color _imageRimActiveColor;
    platform::Color _imageBGActiveColor;
    bool _interactable = true;
};

}  // namespace bellhop::ui
