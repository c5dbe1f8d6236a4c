/*
 * Turns a pointer position along the track into a value and shows that value through the anchors
 * of the fill and the handle. Presses and drags go through SetFromPointer and SetNormalizedValue
 * to Set, which clamps, stores, moves the visuals and then notifies. The value is clamped again on
 * reading, so changed limits count at once, but the visuals follow only when UpdateVisuals runs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform {

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Base<Selectable>();
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    // Stored as written and clamped when the slider wakes, once the limits
    // are known whatever order the file gives them in.
    t.Field("_value", &Slider::_value);
}

namespace {

bool Reversed(Slider::Direction direction) {
    return direction == Slider::Direction::RightToLeft ||
           direction == Slider::Direction::TopToBottom;
}

int AxisOf(Slider::Direction direction) {
    return direction == Slider::Direction::LeftToRight ||
                   direction == Slider::Direction::RightToLeft
               ? 0
               : 1;
}

}  // namespace

float Slider::Clamp(float value) const {
    // std::clamp needs the lower bound first, so limits given the other way round are sorted here.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) {
        return 0.0f;
    }
    // Swapped limits work too, as both differences change sign: from 10 to 0, the value 4 gives -6
    // / -10 = 0.6.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    // Between 10 and 20, 0.25 gives 12.5, which Set rounds to 13 with wholeNumbers.
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamp(value);
    // Read through the present limits: if 15 is stored and maxValue has dropped to 10, setting 10
    // raises no event.
    float old = this->value();
    _value = clamped;
    // Runs even for an unchanged value, since the limits may have moved, and before listeners are
    // told.
    UpdateVisuals();
    if (notify && clamped != old) {
        onValueChanged.Invoke(clamped);
    }
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = glm::vec2(0.0f);
        fillRect->anchorMax = glm::vec2(1.0f);
        if (Reversed(direction)) {
            // At 0.3 a reversed fill spans 0.7 to 1, a normal one 0 to 0.3; the other axis stays
            // fully stretched.
            fillRect->anchorMin[axis] = 1.0f - n;
        } else {
            fillRect->anchorMax[axis] = n;
        }
    }
    if (handleRect) {
        handleRect->anchorMin = glm::vec2(0.0f);
        handleRect->anchorMax = glm::vec2(1.0f);
        float at = Reversed(direction) ? 1.0f - n : n;
        handleRect->anchorMin[axis] = at;
        handleRect->anchorMax[axis] = at;
    }
}

void Slider::Awake() {
    Selectable::Awake();
    _value = Clamp(_value);  // a loaded value may lie outside the limits
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

// Nothing to prepare: the press has already been handled in OnPointerDown, and OnDrag uses only
// the current position.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    // The track is the handle's (or the fill's) parent, else the slider.
    RectTransform* track = handleRect ? handleRect->parentRect()
                           : fillRect ? fillRect->parentRect()
                                      : gameObject()->GetComponent<RectTransform>();
    if (!track) {
        return;
    }
    Rect rect = track->worldRect();
    int axis = AxisOf(direction);
    float length = rect.size()[axis];
    // A track without length would divide by zero, so the value is left alone.
    if (length <= 0.0f) {
        return;
    }
    // On a track from 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed.
    float t = std::clamp((screenPoint[axis] - rect.min()[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

}  // namespace bellhop::platform
