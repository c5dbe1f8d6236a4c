#pragma once

#include "platform/ui/PointerEventData.h"

namespace bellhop::platform {

// A component that hears the release that ends a drag its object took.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace bellhop::platform
