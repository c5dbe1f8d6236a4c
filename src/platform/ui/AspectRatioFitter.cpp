/*
 * Sizes a rectangle to a width-to-height ratio, either deriving one side from the other or fitting
 * it to the parent. Without a RectTransform, or in a parent mode without a parent rectangle, it
 * changes nothing.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <algorithm>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform {

void AspectRatioFitter::Describe(TypeBuilder<AspectRatioFitter>& t) {
    t.Field("aspectMode", &AspectRatioFitter::aspectMode);
    t.Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::ApplyLayout() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect || aspectMode == AspectMode::None) {
        return;
    }
    // Keeps the divisions below away from zero and negative ratios.
    float ratio = std::max(aspectRatio, 0.001f);
    using Axis = RectTransform::Axis;
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(Axis::Vertical, rect->size().x / ratio);
            return;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(Axis::Horizontal, rect->size().y * ratio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent:
            break;
    }
    RectTransform::Resolved parent;
    if (!rect->ResolveParent(parent)) {
        return;
    }
    // Stretch over the parent, centred, then trim (fit) or grow (envelope)
    // the side that breaks the ratio.
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    rect->sizeDelta = glm::vec2(0.0f);
    // With stretched anchors, sizeDelta is the difference from the parent's size. For a 200 by 100
    // parent and ratio 1, fitting sets x to -100, giving 100 by 100, while enveloping sets y to
    // 100, giving 200 by 200.
    bool parentIsWider = parent.size.y * ratio < parent.size.x;
    bool fit = aspectMode == AspectMode::FitInParent;
    if (parentIsWider != fit) {
        rect->sizeDelta.y = parent.size.x / ratio - parent.size.y;
    } else {
        rect->sizeDelta.x = parent.size.y * ratio - parent.size.x;
    }
}

}  // namespace bellhop::platform
