#include "level/item/ItemUtilityView.h"

#include "platform/scene/Transform.h"

namespace bellhop::level {

glm::vec3 ItemUtilityView::AimPosition() const {
    return _aimTransform ? _aimTransform->position() : Position();
}

}  // namespace bellhop::level
