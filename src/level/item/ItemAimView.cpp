#include "level/item/ItemAimView.h"

#include "platform/scene/Transform.h"

namespace bellhop::level {

glm::vec3 ItemAimView::AimPosition() const {
    return _aimTransform ? _aimTransform->position() : Position();
}

glm::vec3 ItemAimView::CustomerPosition() const {
    return _customerPosition ? _customerPosition->position() : Position();
}

}  // namespace bellhop::level
