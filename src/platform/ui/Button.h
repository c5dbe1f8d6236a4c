#pragma once

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// A pressable button: a click while interactable raises onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& t);

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace bellhop::platform
