/*
 * Turns pointer positions into a direction of length at most one and fades the stick in and out.
 * Pointer handlers set the direction at once but only choose a target alpha; Update moves the
 * canvas alpha towards it frame by frame.
 */
#include "ui/joystick/Joystick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/Time.h"

namespace bellhop::ui {

void Joystick::Awake() {
    _visibility = true;
    SetCanvasAlpha(0.0f);
}

void Joystick::OnPointerDown(glm::vec2 screenPosition) {
    _isPointerDown = true;
    // The stick jumps under the finger.
    _center = screenPosition;
    SetTargetAlpha(1.0f);
    FireFirstTouch();
    // The pointer is at the new centre, so this drag yields a zero direction and centres the
    // handle.
    OnDrag(screenPosition);
    _hasInput = true;
}

void Joystick::OnDrag(glm::vec2 screenPosition) {
    glm::vec2 direction = (screenPosition - _center) / _maxRadius;
    // Only longer vectors are shortened, so small drags stay analogue. With a radius of 100, a
    // drag of (30, 40) gives (0.3, 0.4), while (300, 400) has length 5 and becomes (0.6, 0.8),
    // with the handle at (60, 80).
    if (glm::length(direction) > 1.0f) {
        direction = glm::normalize(direction);
    }
    _inputDirection = direction;
    SetHandlePosition(direction * _maxRadius);
    _horizontal = direction.x;
    _vertical = direction.y;
}

void Joystick::OnPointerUp(glm::vec2 screenPosition) {
    (void)screenPosition;
    _hasInput = false;
    _isPointerDown = false;
    _inputDirection = glm::vec2(0.0f);
    _horizontal = 0.0f;
    _vertical = 0.0f;
    SetHandlePosition(glm::vec2(0.0f));
    _targetAlpha = 0.0f;
}

void Joystick::SetTargetAlpha(float value) {
    _targetAlpha = _visibility ? value : 0.0f;
}

void Joystick::SetCanvasAlpha(float value) {
    _canvasAlpha = value;
}

void Joystick::SetHandlePosition(glm::vec2 position) {
    _handlePosition = position;
}

void Joystick::FireFirstTouch() {
    if (_firstTouchTriggered) {
        return;
    }
    // Set before the call, so a listener that leads back here cannot raise the event twice.
    _firstTouchTriggered = true;
    _onFirstTouch.Invoke();
}

void Joystick::Update() {
    if (_canvasAlpha == _targetAlpha) {
        return;
    }
    const float step = platform::Time::DeltaTime() * _fadeSpeed;
    const float delta = _targetAlpha - _canvasAlpha;
    // The last step lands exactly on the target, which lets the equality test above end the fade.
    // With a step of 0.1, 0.95 goes to 1.0 instead of overshooting.
    SetCanvasAlpha(std::abs(delta) <= step ? _targetAlpha
                                           : _canvasAlpha + (delta > 0.0f ? step : -step));
}

}  // namespace bellhop::ui
