/*
 * Turns one hotel's config into a slot, and a press of its button into an event carrying the scene
 * index. Initialize stores that index, which a later press hands to the listener of ON_SLOT_CLICK;
 * presses are listened to while the slot is enabled.
 */
#include "ui/hotels/HotelSlotView.h"

#include "platform/content/Texts.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/config/HotelConfig.h"

namespace bellhop::ui {

void HotelSlotView::Describe(platform::TypeBuilder<HotelSlotView>& t) {
    t.Field("_icon", &HotelSlotView::_icon);
    t.Field("_labelText", &HotelSlotView::_labelText);
    t.Field("_button", &HotelSlotView::_button);
    t.Field("_youAreHereHolder", &HotelSlotView::_youAreHereHolder);
}

void HotelSlotView::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &HotelSlotView::OnSlotButtonClick);
    }
}

void HotelSlotView::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener(this, &HotelSlotView::OnSlotButtonClick);
    }
}

void HotelSlotView::Initialize(const game::HotelConfig& config, int32_t currentHotelSceneIndex) {
    _slotHotelSceneIndex = config.SceneIndex;
    if (_icon) {
        _icon->sprite = config.Icon;
    }
    if (_labelText) {
        _labelText->SetText(platform::Texts::Get(config.Label));
    }
    // The button and the marker are exact opposites: with the player in hotel 1, the slot of scene
    // index 1 shows the marker and the slot of index 2 the button.
    const bool here = config.SceneIndex == currentHotelSceneIndex;
    if (_button) {
        _button->gameObject()->SetActive(!here);
    }
    if (_youAreHereHolder) {
        _youAreHereHolder->SetActive(here);
    }
}

}  // namespace bellhop::ui
