/*
 * Reports a slot's index to its listener, either straight from the slot button or after a room
 * reward. Pressing the ad button records the slot in the static _waiting and sets the reward type.
 * Each initialized slot hears the reward message, and _waiting decides which one treats it as a
 * click.
 */
#include "ui/roomupgrade/RoomSlotView.h"

#include "ads/ADManager.h"
#include "ads/ADRewardMessage.h"
#include "ads/ADRewardType.h"
#include "core/ActionExtentions.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace bellhop::ui {

void RoomSlotView::Describe(platform::TypeBuilder<RoomSlotView>& t) {
    t.Field("_button", &RoomSlotView::_button);
    t.Field("Ad", &RoomSlotView::Ad);
    t.Field("_icon", &RoomSlotView::_icon);
}

// The static pointer outlives the slots, so a dying slot clears it if it was the one waiting.
RoomSlotView::~RoomSlotView() {
    if (_waiting == this) {
        _waiting = nullptr;
    }
    if (subscription) {
        subscription->Dispose();
    }
}

void RoomSlotView::Initialize(const platform::Sprite& icon, int32_t index) {
    subscription = ads::ADManager::Instance().ADMessenger().Subscribe<ads::ADRewardMessage>(
        [this](const ads::ADRewardMessage& message) { OnReward(message); });
    if (_icon) {
        _icon->sprite = icon;
    }
    _index = index;
    if (Ad) {
        Ad->gameObject()->SetActive(index > 0);
        // Removing first keeps a repeated Initialize from adding the listener twice.
        Ad->onClick.RemoveListener(this, &RoomSlotView::OnAdButtonClick);
        Ad->onClick.AddListener(this, &RoomSlotView::OnAdButtonClick);
    }
}

void RoomSlotView::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &RoomSlotView::OnSlotButtonClick);
    }
}

void RoomSlotView::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener(this, &RoomSlotView::OnSlotButtonClick);
    }
}

void RoomSlotView::OnSlotButtonClick() {
    core::ActionExtentions::SafeInvoke(_onSlotClick, _index);
}

void RoomSlotView::OnAdButtonClick() {
    _waiting = this;
    ads::ADManager::Instance().SetRewardType(ads::ADRewardType::room);
}

void RoomSlotView::OnReward(const ads::ADRewardMessage& message) {
    if (message.MessageType() != ads::ADRewardType::room || _waiting != this) {
        return;
    }
    // Cleared before the click is raised, because the click can close the screen and destroy this
    // slot.
    _waiting = nullptr;
    OnSlotButtonClick();
}

}  // namespace bellhop::ui
