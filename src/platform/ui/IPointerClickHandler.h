#pragma once

#include "platform/ui/PointerEventData.h"

namespace bellhop::platform {

// A component that hears a click: press and release over it, without moving beyond the drag
// threshold.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace bellhop::platform
