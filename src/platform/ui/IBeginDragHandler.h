#pragma once

#include "platform/ui/PointerEventData.h"

namespace bellhop::platform {

// A component that takes a drag when the pointer moves beyond the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace bellhop::platform
