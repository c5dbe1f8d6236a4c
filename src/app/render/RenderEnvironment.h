#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace bellhop::app {

// The scene-wide look: a key light (directional) and a hemisphere ambient
// (the sky's colour on faces looking up, plus the floor's bounce, twice the
// bounce colour on faces looking down), the background colour and the
// ground that blob shadows lie on.
struct RenderEnvironment {
    // Direction the light travels in (from the light towards the scene).
    glm::vec3 LightDirection{-0.4f, -1.0f, -0.3f};
    glm::vec3 LightColour{0.75f, 0.75f, 0.72f};
    glm::vec3 AmbientColour{0.35f, 0.36f, 0.40f};
    // Added per unit of (1 - normal.y): walls get one bounce, warm, so that
    // they stand apart from the floors and from the sky-lit tops.
    glm::vec3 BounceColour{0.10f, 0.085f, 0.05f};
    glm::vec4 ClearColour{0.55f, 0.70f, 0.82f, 1.0f};
    // Height of the floor that blob shadows are drawn on.
    float GroundHeight = 0.0f;
    // Darkness at a blob shadow's centre (0 = none, 1 = black).
    float BlobShadowOpacity = 0.45f;
};

}  // namespace bellhop::app
