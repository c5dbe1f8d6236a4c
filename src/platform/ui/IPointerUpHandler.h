#pragma once

#include "platform/ui/PointerEventData.h"

namespace bellhop::platform {

// A component that hears the release of a press it took, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace bellhop::platform
