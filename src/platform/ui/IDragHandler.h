#pragma once

#include "platform/ui/PointerEventData.h"

namespace bellhop::platform {

// A component that hears every move of a drag its object took.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace bellhop::platform
