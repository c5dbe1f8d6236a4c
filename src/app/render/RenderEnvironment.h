#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace bellhop::app {

// The scene-wide look: one directional light plus an ambient term, the
// background colour and the ground that blob shadows lie on.
struct RenderEnvironment {
    // Direction the light travels in (from the light towards the scene).
    glm::vec3 LightDirection{-0.4f, -1.0f, -0.3f};
    glm::vec3 LightColour{0.75f, 0.75f, 0.72f};
    glm::vec3 AmbientColour{0.35f, 0.36f, 0.40f};
    glm::vec4 ClearColour{0.55f, 0.70f, 0.82f, 1.0f};
    // Height of the floor that blob shadows are drawn on.
    float GroundHeight = 0.0f;
    // Darkness at a blob shadow's centre (0 = none, 1 = black).
    float BlobShadowOpacity = 0.45f;
};

}  // namespace bellhop::app
