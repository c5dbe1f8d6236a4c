#pragma once

#include <cstdint>

#include "level/entity/EntityUpdatableController.h"

namespace bellhop::platform {
class Transform;
}

namespace bellhop::level {

// A place controller the player can stand near (rooms, toilet blocks, the
// utility room): the player's place lookup measures from its transform, and
// the camera looks at it from the side its view names.
class EntityController : public EntityUpdatableController {
public:
    // The side from which the camera looks at the place, from its view.
    int32_t CameraAngleSign = 0;

    // The place's scene transform.
    virtual platform::Transform* Transform() const = 0;
};

}  // namespace bellhop::level
