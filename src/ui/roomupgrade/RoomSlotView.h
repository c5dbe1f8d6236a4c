#pragma once

#include <cstdint>
#include <memory>

#include "core/Event.h"
#include "core/ISubscription.h"
#include "core/OneListener.h"
#include "platform/content/Sprite.h"
#include "uikit/BaseHud.h"

namespace bellhop::ads {
class ADRewardMessage;
}

namespace bellhop::platform {
class Button;
class Image;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// One look of a room on the room upgrade screen: its icon and its button.
// Every look after the first also carries an ad button: the look is taken
// only after a rewarded video of the room kind has been watched to the end.
// Of all slots, the last whose ad button was pressed is the one the reward
// goes to.
class RoomSlotView : public BaseHud {
public:
    using Listener = core::OneListener<int32_t>;

    static void Describe(platform::TypeBuilder<RoomSlotView>& t);

    ~RoomSlotView() override;

    core::Event<Listener> ON_SLOT_CLICK() { return core::Event<Listener>(_onSlotClick); }

    // Shows the look's icon, keeps its index, shows the ad button for every
    // look but the first and listens for rewards.
    void Initialize(const platform::Sprite& icon, int32_t index);
    // Raises ON_SLOT_CLICK with the look's index.
    void OnSlotButtonClick();
    // The ad button: asks the ad manager for a rewarded video for a room
    // look and makes this slot the one waiting for it.
    void OnAdButtonClick();

    int32_t Index() const { return _index; }
    platform::Button* Button() const { return _button; }
    platform::Button* Ad = nullptr;
    // The slot waiting for a room reward, or nullptr.
    static RoomSlotView* Waiting() { return _waiting; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReward(const ads::ADRewardMessage& message);

    Listener _onSlotClick;
    platform::Button* _button = nullptr;
    platform::Image* _icon = nullptr;
    int32_t _index = 0;
    std::unique_ptr<core::ISubscription<ads::ADRewardMessage>> subscription;

    static inline RoomSlotView* _waiting = nullptr;
};

}  // namespace bellhop::ui
