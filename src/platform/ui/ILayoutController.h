#pragma once

namespace bellhop::platform {

// A component that sets rectangles of its object or its children (layout
// groups, aspect fitters). Each canvas runs the layout of its tree in its
// late-frame hook, parents before children, and at once through
// Canvas::ForceUpdateCanvases.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace bellhop::platform
