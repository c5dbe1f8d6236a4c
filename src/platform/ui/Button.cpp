#include "platform/ui/Button.h"

namespace bellhop::platform {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace bellhop::platform
