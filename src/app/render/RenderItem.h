#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/render/PrimitiveShape.h"

namespace bellhop::app {

// One thing to draw this frame.
struct RenderItem {
    PrimitiveShape Shape = PrimitiveShape::Box;
    // Local-to-world transform of the unit primitive.
    glm::mat4 World{1.0f};
    // RGBA, 0..1. Alpha below 1 makes the item transparent: it is drawn after
    // every opaque item, far to near, without writing depth.
    glm::vec4 Colour{1.0f};
    // A soft dark disc of this radius on the ground right under the item's
    // origin (figures).
    bool CastsBlobShadow = false;
    float BlobShadowRadius = 0.0f;
};

}  // namespace bellhop::app
