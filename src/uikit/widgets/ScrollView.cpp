/*
 * Sizes the scrolled content from its child count and the grid's measurements. Nothing here runs
 * by itself, so SetContainerSize has to be called again after children change.
 */
#include "uikit/widgets/ScrollView.h"

#include <cmath>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::ui {

void ScrollView::Describe(platform::TypeBuilder<ScrollView>& t) {
    t.Field("_content", &ScrollView::_content);
    t.Field("_layoutGroup", &ScrollView::_layoutGroup);
}

void ScrollView::SetContainerSize() {
    if (!_content || !_layoutGroup) {
        return;
    }
    const int children = _content->gameObject()->childCount();
    // A constraint of 0 has no row count; one child per row then.
    const int perRow = _layoutGroup->constraintCount > 0 ? _layoutGroup->constraintCount : 1;
    // Dividing as floats keeps the fraction that ceil rounds up: 7 children at 3 per row make 3
    // rows, not 2.
    const auto rows = static_cast<float>(
        std::ceil(static_cast<float>(children) / static_cast<float>(perRow)));
    // For 3 rows of cells 100 high, spacing 10 and padding 5 at both ends: 300 + 5 + 20 + 5 = 330.
    const float height = _layoutGroup->cellSize.y * rows +
                         static_cast<float>(_layoutGroup->padding.top) +
                         _layoutGroup->spacing.y * (rows - 1.0f) +
                         static_cast<float>(_layoutGroup->padding.bottom);
    _content->sizeDelta.y = height;
}

}  // namespace bellhop::ui
