/*
 * Builds a camera's two matrices and carries world points through them to pixel coordinates.
 */
#include "app/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bellhop::app {

Camera Camera::LookAt(glm::vec3 eye, glm::vec3 target, float verticalFovDegrees, float aspect,
                      float nearPlane, float farPlane) {
    Camera camera;
    camera.View = glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
    camera.Projection =
        glm::perspective(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
    return camera;
}

std::optional<glm::vec3> Camera::WorldToScreen(glm::vec3 world, glm::vec2 viewportSize) const {
    glm::vec4 clip = Projection * View * glm::vec4(world, 1.0f);
    // Dividing by a negative w would mirror points behind the eye onto the screen.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Pixel rows grow downwards but NDC y grows upwards, so ndc.y 1 gives row 0.
    return glm::vec3((ndc.x * 0.5f + 0.5f) * viewportSize.x, (0.5f - ndc.y * 0.5f) * viewportSize.y,
                     ndc.z * 0.5f + 0.5f);
}

}  // namespace bellhop::app
