#pragma once

#include <glm/vec3.hpp>

#include "platform/Color.h"

namespace bellhop::platform {

// One live particle of a burst, in world space. The renderer draws it as a
// small primitive of `size` in `color`, whose alpha fades over its life.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color;
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
};

}  // namespace bellhop::platform
