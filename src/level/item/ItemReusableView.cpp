#include "level/item/ItemReusableView.h"

#include "level/entity/ConstructionItemView.h"

namespace bellhop::level {

void ItemReusableView::SetVisual(bool isAvailable, int32_t visualIndex) {
    ConstructionItemView* shown = isAvailable ? _available : _used;
    ConstructionItemView* hidden = isAvailable ? _used : _available;
    if (shown) {
        shown->MeshesVisibilityIndex(visualIndex);
    }
    if (hidden) {
        hidden->HideAllMeshes();
    }
}

}  // namespace bellhop::level
