#pragma once

#include <glm/vec2.hpp>

#include "core/BehaviourComponent.h"
#include "core/Event.h"
#include "core/OneListener.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace bellhop::platform {
class CanvasGroup;
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The floating on-screen stick. Pressing anywhere in its area puts the stick
// under the finger, dragging gives a direction of length at most 1 (pixels
// from the press point over the stick radius), releasing resets it. Any
// touch counts as input, a press without movement included: nothing filters
// small vectors. The stick fades in while pressed and out when released;
// with visibility off it works the same but stays transparent.
class Joystick : public core::BehaviourComponent,
                 public platform::IPointerDownHandler,
                 public platform::IDragHandler,
                 public platform::IPointerUpHandler {
public:
    static void Describe(platform::TypeBuilder<Joystick>& t);

    // Stick radius in screen pixels.
    static constexpr float _maxRadius = 60.0f;
    // Alpha change per second.
    static constexpr float _fadeSpeed = 4.0f;

    // The first press after the stick was created, once.
    core::Event<core::OneListener<>> ON_FIRST_TOUCH() {
        return core::Event<core::OneListener<>>(_onFirstTouch);
    }

    // A finger is on the stick.
    bool HasInput() const { return _hasInput; }
    // The stick vector, each in -1 ... 1, length at most 1; 0 when released.
    float Horizontal() const { return _horizontal; }
    float Vertical() const { return _vertical; }
    glm::vec2 InputDirection() const { return _inputDirection; }

    // Pointer events of the stick's area.
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    // The same input as screen pixels (origin bottom-left).
    void OnPointerDown(glm::vec2 screenPosition);
    void OnDrag(glm::vec2 screenPosition);
    void OnPointerUp(glm::vec2 screenPosition);

    // Whether the stick is drawn while pressed; takes effect at the next press.
    void Visibility(bool value) { _visibility = value; }
    bool IsVisible() const { return _visibility; }
    void SetTargetAlpha(float value);
    float TargetAlpha() const { return _targetAlpha; }
    void SetCanvasAlpha(float value);
    float CanvasAlpha() const { return _canvasAlpha; }
    void SetHandlePosition(glm::vec2 position);
    glm::vec2 HandlePosition() const { return _handlePosition; }
    // The screen point the stick is centred on.
    glm::vec2 Center() const;
    void FireFirstTouch();

    // Wiring for a stick built in code; content sets the same fields.
    void SetWidgets(platform::RectTransform* background, platform::RectTransform* handle,
                    platform::CanvasGroup* canvasGroup);

protected:
    void Awake() override;
    void Update() override;

private:
    core::OneListener<> _onFirstTouch;
    platform::RectTransform* _background = nullptr;
    platform::RectTransform* _handle = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;
    bool _hasInput = false;
    float _horizontal = 0.0f;
    float _vertical = 0.0f;
    glm::vec2 _inputDirection{0.0f};
    bool _firstTouchTriggered = false;
    bool _isPointerDown = false;
    int _pointerId = 0;  // the finger holding the stick, while one does
    float _targetAlpha = 0.0f;
    bool _visibility = true;
    // Where the stick was put down, for a stick without its base.
    glm::vec2 _center{0.0f};
    glm::vec2 _handlePosition{0.0f};
    float _canvasAlpha = 0.0f;
};

}  // namespace bellhop::ui
