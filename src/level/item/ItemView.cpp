/*
 * Supplies the base of the spot views: the designer-set type and the world position.
 */
#include "level/item/ItemView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void ItemView::Describe(platform::TypeBuilder<ItemView>& t) {
    t.Field("_type", &ItemView::_type);
}

glm::vec3 ItemView::Position() const {
    return transform()->position();
}

// A plain spot shows no work state.
void ItemView::OnModelChanged(ItemModel* model) {
    (void)model;
}

}  // namespace bellhop::level
