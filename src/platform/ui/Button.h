#pragma once

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bellhop::platform {

// A pressable button: a click while interactable raises onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace bellhop::platform
