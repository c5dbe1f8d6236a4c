/*
 * Reacts to the pointer by tweening the object's scale: to _toScaleIn on press, back to 1 on
 * release, each only if IsInteractable agrees at that moment. Awake must have found a
 * RectTransform first, since both Play methods do nothing without one, although the tween itself
 * runs on transform().
 */
#include "uikit/widgets/ButtonAnimation.h"

#include <glm/vec3.hpp>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::ui {

void ButtonAnimation::Describe(platform::TypeBuilder<ButtonAnimation>& t) {
    t.Field("_depensOnInteactability", &ButtonAnimation::_depensOnInteactability);
    t.Field("_animationDurationIn", &ButtonAnimation::_animationDurationIn);
    t.Field("_animationDurationOut", &ButtonAnimation::_animationDurationOut);
    t.Field("_toScaleIn", &ButtonAnimation::_toScaleIn);
    t.Field("_amplitude", &ButtonAnimation::_amplitude);
}

void ButtonAnimation::Awake() {
    _rectTransform = gameObject()->GetComponent<platform::RectTransform>();
}

// The button is looked up on first use and kept. While none is found, each call searches again,
// and with the flag at its default of true the answer is false.
bool ButtonAnimation::IsInteractable() {
    if (!_buttonCached) {
        _buttonCached = gameObject()->GetComponent<platform::Button>();
    }
    if (!_buttonCached) {
        return !_depensOnInteactability;
    }
    return _buttonCached->interactable;
}

void ButtonAnimation::OnPointerDown(platform::PointerEventData&) {
    if (IsInteractable()) {
        PlayScaleIn();
    }
}

void ButtonAnimation::OnPointerUp(platform::PointerEventData&) {
    if (IsInteractable()) {
        PlayScaleOut();
    }
}

void ButtonAnimation::PlayScaleIn() {
    if (!_rectTransform) {
        return;
    }
    platform::Tween::Kill(transform());
    platform::Tween::Scale(transform(), glm::vec3(_toScaleIn), _animationDurationIn)
        .SetEase(platform::Ease::InOutQuad);
}

void ButtonAnimation::PlayScaleOut() {
    if (!_rectTransform) {
        return;
    }
    // Comes before the new tween, so that a quick release does not leave two tweens driving the
    // same scale.
    platform::Tween::Kill(transform());
    platform::Tween::Scale(transform(), glm::vec3(1.0f), _animationDurationOut)
        .SetEase(platform::Ease::OutBack, _amplitude);
}

}  // namespace bellhop::ui
