/*
 * Invokes onClick for a pointer click only when the inherited TakePress() returns true; otherwise
 * nothing happens.
 */
#include "platform/ui/Button.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::platform {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
}

void Button::OnPointerClick(PointerEventData&) {
    if (TakePress()) {
        onClick.Invoke();
    }
}

}  // namespace bellhop::platform
