/*
 * Resolves a spot's two optional points to world positions, reading the transforms on each call so
 * that a moved point is followed.
 */
#include "level/item/ItemAimView.h"

#include "level/entity/ConstructionItemView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "uikit/FillBarView.h"

namespace bellhop::level {

void ItemAimView::Describe(platform::TypeBuilder<ItemAimView>& t) {
    t.Base<ItemReusableView>();
    t.Field("_targetInventory", &ItemAimView::_targetInventory);
    t.Field("_aimTransform", &ItemAimView::_aimTransform);
    t.Field("_customerPosition", &ItemAimView::_customerPosition);
}

// Content may leave the aim transform unset; the spot's own position then stands in.
glm::vec3 ItemAimView::AimPosition() const {
    return _aimTransform ? _aimTransform->position() : Position();
}

glm::vec3 ItemAimView::CustomerPosition() const {
    return _customerPosition ? _customerPosition->position() : Position();
}

}  // namespace bellhop::level
