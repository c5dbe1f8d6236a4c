/*
 * Switches a spot between its two looks by showing one mesh of the first and hiding all meshes of
 * the other.
 */
#include "level/item/ItemReusableView.h"

#include "level/entity/ConstructionItemView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void ItemReusableView::Describe(platform::TypeBuilder<ItemReusableView>& t) {
    t.Base<ItemFillBarView>();
    t.Field("_available", &ItemReusableView::_available);
    t.Field("_used", &ItemReusableView::_used);
}

void ItemReusableView::SetVisual(bool isAvailable, int32_t visualIndex) {
    // Either look may be unset; the other is still updated, so a spot with a single look works
    // too.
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
