/*
 * Reads and writes the supply's world position straight through the object's transform, keeping no
 * copy.
 */
#include "level/inventory/InventoryView.h"

#include "platform/scene/Transform.h"

namespace bellhop::level {

glm::vec3 InventoryView::Position() const {
    return transform()->position();
}

void InventoryView::Position(const glm::vec3& position) {
    transform()->SetPosition(position);
}

}  // namespace bellhop::level
