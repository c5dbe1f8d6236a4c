/*
 * Draws one shop card and reports presses on it by product ID, leaving the decision about a press
 * to the listener. Awake keeps the normal colours, Initialize writes the texts, and
 * SetInteractable switches the look between normal and inactive. The widgets and the config may be
 * missing, so they are checked for null before use.
 */
#include "ui/shop/ShopProductView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/GameConstants.h"
#include "records/config/ShopProductConfig.h"
#include "utilities/ColorUtil.h"

namespace bellhop::ui {

void ShopProductView::Describe(platform::TypeBuilder<ShopProductView>& t) {
    t.Field("_config", &ShopProductView::_config);
    t.Field("_button", &ShopProductView::_button);
    t.Field("_titleText", &ShopProductView::_titleText);
    t.Field("_amountText", &ShopProductView::_amountText);
    t.Field("_priceText", &ShopProductView::_priceText);
    t.Field("_imageRim", &ShopProductView::_imageRim);
    t.Field("_imageBG", &ShopProductView::_imageBG);
    t.Field("_imageFade", &ShopProductView::_imageFade);
    t.Field("_inactiveColor", &ShopProductView::_inactiveColor);
    t.Field("_inactiveColorRim", &ShopProductView::_inactiveColorRim);
}

// Must run before the first SetInteractable. That call paints over these colours, so taken later
// they could be the inactive ones, and the card would not brighten again.
void ShopProductView::Awake() {
    if (_imageRim) {
        _imageRimActiveColor = _imageRim->color;
    }
    if (_imageBG) {
        _imageBGActiveColor = _imageBG->color;
    }
}

void ShopProductView::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &ShopProductView::OnButtonClick);
    }
}

void ShopProductView::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener(this, &ShopProductView::OnButtonClick);
    }
}

void ShopProductView::OnButtonClick() {
    // _interactable is not looked at: a press on a cooling card is raised too, and the shop's
    // mediator turns it down.
    if (_config) {
        _onClick.Invoke(_config->ID);
    }
}

void ShopProductView::Initialize(const std::string& price, int64_t cash) {
    if (!_config) {
        return;
    }
    if (_titleText) {
        _titleText->SetText(_config->Title);
    }
    if (_priceText) {
        _priceText->SetText(price);
    }
    // Other products ignore cash and keep the amount text they have. For 250 the text is the icon,
    // a space and 250.
    if (_amountText && _config->Reward == game::ShopProductReward::Cash) {
        std::string amount(game::GameConstants::CashIcon);
        amount.append(" ").append(std::to_string(cash));
        _amountText->SetText(utilities::ColorUtil::ColorString(amount, platform::Color::Green()));
    }
}

void ShopProductView::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (_imageRim) {
        _imageRim->color = interactable ? _imageRimActiveColor : _inactiveColorRim;
    }
    if (_imageBG) {
        _imageBG->color = interactable ? _imageBGActiveColor : _inactiveColor;
    }
    if (_imageFade) {
        _imageFade->SetActive(interactable);
    }
}

}  // namespace bellhop::ui
