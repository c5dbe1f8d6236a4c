#pragma once

#include <glm/vec2.hpp>

#include "app/render/Camera.h"

namespace bellhop::platform {
class Camera;
}

namespace bellhop::app {

// The renderer's view of a scene camera. The scene's cameras are
// left-handed (forward +z, perspectiveLH_NO); their matrices go to the
// renderer unchanged, which picks the front-face winding from them, so the
// picture is neither mirrored nor culled inside out.
class CameraConversion {
public:
    // For a target of `targetSize` pixels (its aspect sets the projection's).
    static Camera ToRenderCamera(const platform::Camera& camera, glm::vec2 targetSize);
    // Screen pixels per world unit at `distance` in front of the camera on
    // a target `targetHeight` pixels high (world-space labels shrink with it).
    static float PixelsPerUnit(const platform::Camera& camera, float distance, float targetHeight);
};

}  // namespace bellhop::app
