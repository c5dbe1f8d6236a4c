/*
 * Turns a scene camera into the view and projection matrices the renderer draws with, and works
 * out how many pixels a world unit covers at a given depth.
 */
#include "app/frontend/CameraConversion.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/camera/Camera.h"

namespace bellhop::app {

Camera CameraConversion::ToRenderCamera(const platform::Camera& camera, glm::vec2 targetSize) {
    Camera out;
    out.View = camera.worldToCameraMatrix();
    out.Projection =
        camera.projectionMatrix(targetSize.y > 0.0f ? targetSize.x / targetSize.y : 1.0f);
    return out;
}

float CameraConversion::PixelsPerUnit(const platform::Camera& camera, float distance,
                                      float targetHeight) {
    // Half the visible height in world units: 60 degrees at distance 10 gives about 5.77, so a
    // 1080-pixel target has about 93.5 pixels per unit.
    const float halfHeight = camera.orthographic
                                 ? camera.orthographicSize
                                 : distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return halfHeight > 0.0f ? targetHeight * 0.5f / halfHeight : 0.0f;
}

}  // namespace bellhop::app
