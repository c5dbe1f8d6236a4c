#include "level/item/ItemView.h"

#include "platform/scene/Transform.h"

namespace bellhop::level {

glm::vec3 ItemView::Position() const {
    return transform()->position();
}

void ItemView::OnModelChanged(ItemModel* model) {
    (void)model;
}

}  // namespace bellhop::level
