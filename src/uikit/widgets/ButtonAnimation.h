#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace bellhop::platform {
class Button;
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// Squeezes a button while it is pressed and lets it spring back when it is
// released, as long as the button is interactable.
class ButtonAnimation : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler {
public:
    static void Describe(platform::TypeBuilder<ButtonAnimation>& t);

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    void PlayScaleIn();
    void PlayScaleOut();
    // The button's own interactable flag; without a button, the negation
    // of _depensOnInteactability.
    bool IsInteractable();

protected:
    void Awake() override;

private:
    bool _depensOnInteactability = true;
    platform::Button* _buttonCached = nullptr;
    float _animationDurationIn = 0.05f;
    float _animationDurationOut = 0.15f;
    float _toScaleIn = 0.9f;
    float _amplitude = 1.0f;
    platform::RectTransform* _rectTransform = nullptr;
};

}  // namespace bellhop::ui
