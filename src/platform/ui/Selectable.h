#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class CanvasGroup;
class Graphic;

// Base of the widgets the player presses (buttons, toggles, sliders): the
// interactable flag and the colour tint of the target graphic while pressed
// or disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(TypeBuilder<Selectable>& t);

    enum class Transition { None, ColorTint };

    bool interactable = true;
    // The graphic tinted by the state; the object's own graphic if unset
    // when the widget wakes.
    Graphic* targetGraphic = nullptr;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The widget's own flag, and no canvas group above forbids interaction.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Told of every click on a button or toggle: accepted when the widget
    // took it, refused when it was not interactable (the game's sound hook).
    using PressObserver = void (*)(bool accepted);
    static void SetPressObserver(PressObserver observer) { _pressObserver = observer; }

protected:
    // Tells the observer of a click and returns whether the widget takes it.
    bool TakePress() const;

    void Awake() override;
    void OnDisable() override;
    // Keeps the tint in step with flags changed by code.
    void LateUpdate() override;
    void ApplyTint();

private:
    bool _pressed = false;
    // The canvas groups above the widget, looked up again only when the
    // scenes' structure has changed.
    mutable std::vector<const CanvasGroup*> _groups;
    mutable uint64_t _groupsVersion = 0;
    mutable bool _groupsKnown = false;

    static inline PressObserver _pressObserver = nullptr;
};

template <>
struct EnumNames<Selectable::Transition> {
    static constexpr std::string_view TypeName = "Transition";
    static constexpr EnumEntry<Selectable::Transition> Entries[] = {
        {Selectable::Transition::None, "None"},
        {Selectable::Transition::ColorTint, "ColorTint"},
    };
};

}  // namespace bellhop::platform
