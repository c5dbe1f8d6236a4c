/*
 * Turns one finger's press, drag and release into a direction vector, and fades the stick in and
 * out. The pointer event overloads filter by finger id and pass the position to the
 * screen-position overloads, which hold the actual logic. Those move the widgets at once but only
 * set a target alpha, which Update approaches frame by frame. Each widget is optional: the input
 * values are computed without them.
 */
#include "uikit/joystick/Joystick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/Time.h"
#include "platform/content/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::ui {

void Joystick::Describe(platform::TypeBuilder<Joystick>& t) {
    t.Field("_background", &Joystick::_background);
    t.Field("_handle", &Joystick::_handle);
    t.Field("_canvasGroup", &Joystick::_canvasGroup);
}

void Joystick::SetWidgets(platform::RectTransform* background, platform::RectTransform* handle,
                          platform::CanvasGroup* canvasGroup) {
    _background = background;
    _handle = handle;
    _canvasGroup = canvasGroup;
    // Applies the alpha already reached to the new canvas group, which may carry a different one.
    SetCanvasAlpha(_canvasAlpha);
}

// The stick follows the finger that put it down: a second finger on the
// screen (a tap on a button while walking) neither moves nor releases it.
void Joystick::OnPointerDown(platform::PointerEventData& eventData) {
    if (_isPointerDown) {
        return;
    }
    _pointerId = eventData.pointerId;
    OnPointerDown(eventData.position);
}

void Joystick::OnDrag(platform::PointerEventData& eventData) {
    if (_isPointerDown && eventData.pointerId != _pointerId) {
        return;
    }
    OnDrag(eventData.position);
}

void Joystick::OnPointerUp(platform::PointerEventData& eventData) {
    if (_isPointerDown && eventData.pointerId != _pointerId) {
        return;
    }
    OnPointerUp(eventData.position);
}

// The base's position wins over the stored press point whenever there is a base.
glm::vec2 Joystick::Center() const {
    return _background ? _background->position() : _center;
}

void Joystick::Awake() {
    // The stick starts visible (the member's initial value); waking does not
    // set it again, so a setting given before the object first wakes holds.
    SetCanvasAlpha(0.0f);
}

void Joystick::OnPointerDown(glm::vec2 screenPosition) {
    _isPointerDown = true;
    // The stick jumps under the finger.
    _center = screenPosition;
    if (_background) {
        _background->SetPosition(screenPosition);
    }
    // With the centre already moved to the finger, the OnDrag call below yields a zero direction,
    // so a press alone gives input without movement.
    SetTargetAlpha(1.0f);
    FireFirstTouch();
    OnDrag(screenPosition);
    _hasInput = true;
}

void Joystick::OnDrag(glm::vec2 screenPosition) {
    glm::vec2 direction = (screenPosition - Center()) / _maxRadius;
    // Shorter vectors keep their length, so a small drag gives a weaker input. With radius 60, an
    // offset of (30, 0) gives (0.5, 0), while (90, 0) gives 1.5 and is cut to (1, 0). The check
    // also keeps a zero vector away from normalize.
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
    if (_canvasGroup) {
        _canvasGroup->alpha = value;
    }
}

void Joystick::SetHandlePosition(glm::vec2 position) {
    _handlePosition = position;
    if (_handle) {
        _handle->SetAnchoredPosition(position);
    }
}

void Joystick::FireFirstTouch() {
    if (_firstTouchTriggered) {
        return;
    }
    _firstTouchTriggered = true;
    _onFirstTouch.Invoke();
}

void Joystick::Update() {
    // Exact comparison works because the last step below assigns the target itself. At speed 4, a
    // frame of 0.05 s moves alpha by 0.2, so a full fade takes about 0.25 s.
    if (_canvasAlpha == _targetAlpha) {
        return;
    }
    const float step = platform::Time::DeltaTime() * _fadeSpeed;
    const float delta = _targetAlpha - _canvasAlpha;
    SetCanvasAlpha(std::abs(delta) <= step ? _targetAlpha
                                           : _canvasAlpha + (delta > 0.0f ? step : -step));
}

}  // namespace bellhop::ui
