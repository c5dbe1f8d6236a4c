#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/ILayoutController.h"

namespace bellhop::platform {

// Keeps its object's rectangle at a width-to-height ratio: one side follows
// the other, or the rectangle fits inside (or covers) its parent, centred.
// Canvases run it every late frame.
class AspectRatioFitter : public Component, public ILayoutController {
public:
    enum class AspectMode {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent,
    };

    AspectMode aspectMode = AspectMode::None;
    // Width divided by height.
    float aspectRatio = 1.0f;

    void ApplyLayout() override;
};

}  // namespace bellhop::platform
