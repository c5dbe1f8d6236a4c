/*
 * Gives a utility spot's supply kind and its aim point, which falls back to the spot's own
 * position when no transform is set.
 */
#include "level/item/ItemUtilityView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void ItemUtilityView::Describe(platform::TypeBuilder<ItemUtilityView>& t) {
    t.Base<ItemView>();
    t.Field("_inventory", &ItemUtilityView::_inventory);
    t.Field("_aimTransform", &ItemUtilityView::_aimTransform);
}

glm::vec3 ItemUtilityView::AimPosition() const {
    return _aimTransform ? _aimTransform->position() : Position();
}

}  // namespace bellhop::level
