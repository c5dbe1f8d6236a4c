#pragma once

#include "platform/ui/PointerEventData.h"

namespace bellhop::platform {

// A component that hears a press on its object (or below it, when nothing below takes it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace bellhop::platform
