#pragma once

#include "platform/content/EnumNames.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along
// the track. The fill rectangle grows to the value and the handle sits on
// it, both by their anchors inside their parents (the track).
class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<Slider>& t);

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UiEvent<float> onValueChanged;

    // Always within the limits (rounded with wholeNumbers), even after the
    // limits change.
    float value() const { return Clamp(_value); }
    // Raises onValueChanged when the value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    // Moves the fill and the handle to the value.
    void UpdateVisuals();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPoint);

    float _value = 0.0f;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::string_view TypeName = "Direction";
    static constexpr EnumEntry<Slider::Direction> Entries[] = {
        {Slider::Direction::LeftToRight, "LeftToRight"},
        {Slider::Direction::RightToLeft, "RightToLeft"},
        {Slider::Direction::BottomToTop, "BottomToTop"},
        {Slider::Direction::TopToBottom, "TopToBottom"},
    };
};

}  // namespace bellhop::platform
