/*
 * Decides whether a widget can be used and shows that state as a tint on its target graphic. The
 * pointer handlers only update the pressed flag, and ApplyTint combines it with IsInteractable and
 * the transition into one colour. LateUpdate repeats this, so a flag changed by code needs no
 * notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace bellhop::platform {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("transition", &Selectable::transition);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    // Only the list of groups is cached; Resolve runs on each call that gets this far, so it works
    // from the groups' present state. _groupsKnown forces the first lookup even if the version is
    // still 0.
    if (!_groupsKnown || _groupsVersion != GameObject::StructureVersion()) {
        CanvasGroup::CollectChain(gameObject(), _groups);
        _groupsVersion = GameObject::StructureVersion();
        _groupsKnown = true;
    }
    return CanvasGroup::Resolve(_groups).interactable;
}

bool Selectable::TakePress() const {
    const bool accepted = IsInteractable();
    if (_pressObserver) {
        _pressObserver(accepted);
    }
    return accepted;
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pressed = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = gameObject()->GetComponent<Graphic>();
    }
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    if (targetGraphic) {
        targetGraphic->SetTint(Color::White());
    }
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) {
        return;
    }
    Color tint = Color::White();
    if (transition == Transition::ColorTint) {
        // Disabled wins over pressed: a widget switched off while held shows disabledColor
        // although _pressed is still true.
        tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
    }
    if (!(targetGraphic->tint() == tint)) {
        targetGraphic->SetTint(tint);
    }
}

}  // namespace bellhop::platform
