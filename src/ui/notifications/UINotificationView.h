#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "core/BehaviourComponent.h"
#include "core/Event.h"
#include "core/OneListener.h"

namespace bellhop::platform {
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// One floating notice over the game (pooled): it pops up at half size,
// grows to full size in a quarter of a second while it rises for 2.5 s, and
// then asks to be taken away.
class UINotificationView : public core::BehaviourComponent {
public:
    using Listener = core::OneListener<UINotificationView*>;

    static constexpr float _duartionMove = 2.5f;
    static constexpr float _initialScale = 0.5f;
    static constexpr float _duartionScale = 0.25f;
    static constexpr float _amplitudeScaleIn = 2.0f;
    // How far a notice rises, in screen pixels: a random distance between.
    static constexpr float kRiseMin = 100.0f;
    static constexpr float kRiseMax = 150.0f;

    static void Describe(platform::TypeBuilder<UINotificationView>& t);

    core::Event<Listener> ON_REMOVE() { return core::Event<Listener>(_onRemove); }

    // Shows the message and the level at a screen point and starts the rise.
    void Initialize(const glm::vec3& screenPosition, const std::string& message, int32_t targetLvl);
    void FireRemove();

    const platform::Text* MessageText() const { return _text; }
    const platform::Text* LvlText() const { return _lvlText; }

private:
    Listener _onRemove;
    platform::Text* _text = nullptr;
    platform::Text* _lvlText = nullptr;
    platform::RectTransform* _rectTransform = nullptr;
};

}  // namespace bellhop::ui
