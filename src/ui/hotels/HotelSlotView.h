#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/OneListener.h"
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
class HotelConfig;
}

namespace bellhop::ui {

// One hotel on the hotels screen: its icon and name, and either the travel
// button or, for the hotel the player is in, the you-are-here marker.
class HotelSlotView : public BaseHud {
public:
    static void Describe(platform::TypeBuilder<HotelSlotView>& t);

    // Raised with the hotel's scene index when its travel button is pressed.
    core::Event<core::OneListener<int32_t>> ON_SLOT_CLICK() {
        return core::Event<core::OneListener<int32_t>>(_onSlotClick);
    }

    void Initialize(const game::HotelConfig& config, int32_t currentHotelSceneIndex);
    int32_t SceneIndex() const { return _slotHotelSceneIndex; }
    platform::Button* Button() const { return _button; }

    void OnSlotButtonClick() { _onSlotClick.Invoke(_slotHotelSceneIndex); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    core::OneListener<int32_t> _onSlotClick;
    platform::Image* _icon = nullptr;
    platform::Text* _labelText = nullptr;
    platform::Button* _button = nullptr;
    platform::GameObject* _youAreHereHolder = nullptr;
    int32_t _slotHotelSceneIndex = 0;
};

}  // namespace bellhop::ui
