#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace bellhop::app {

// A perspective camera as the renderer sees it: the caller owns where it is
// and gives both matrices (OpenGL clip conventions, depth -1..1).
struct Camera {
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};

    // A camera at `eye` looking at `target` with +Y up.
    static Camera LookAt(glm::vec3 eye, glm::vec3 target, float verticalFovDegrees, float aspect,
                         float nearPlane = 0.1f, float farPlane = 500.0f);

    // Pixel position (from the top-left corner) and depth (0 near .. 1 far)
    // of a world point in a viewport of the given size; nothing for points
    // behind the camera.
    std::optional<glm::vec3> WorldToScreen(glm::vec3 world, glm::vec2 viewportSize) const;
};

}  // namespace bellhop::app
