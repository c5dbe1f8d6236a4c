/*
 * Keeps the list of enabled cameras and converts between world, camera and pixel space. Enabling
 * and disabling edit one shared list, which the main-camera lookup and the depth-sorted copy read.
 * World points reach the screen through the view and projection matrices, while the way back
 * rebuilds a camera-space point from the view's half height and then moves it into the world.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/RenderTexture.h"
#include "platform/camera/Screen.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
    t.Field("isMain", &Camera::isMain);
    // targetTexture is set by code: render textures are made at run time.
}

namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

float AspectOf(glm::vec2 size) {
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

}  // namespace

Camera::~Camera() {
    // Repeats the removal of OnDisable, so a camera destroyed while still listed leaves no
    // dangling pointer; erasing an absent one does nothing.
    std::erase(Registry(), this);
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

Camera* Camera::main() {
    for (Camera* camera : Registry()) {
        if (camera->isMain) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

void Camera::SortedByDepth(std::vector<Camera*>& out) {
    out = Registry();
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

glm::vec2 Camera::pixelSize() const {
    return targetTexture ? targetTexture->size() : Screen::size();
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    glm::mat4 m = glm::mat4_cast(transform()->rotation());
    m[3] = glm::vec4(transform()->position(), 1.0f);
    return m;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize;
        float w = h * aspect;
        // With orthographicSize 5 and aspect 0.5625, h is 5 and w is 2.8125, so the picture is 10
        // units high and 5.625 wide.
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::projectionMatrix() const {
    return projectionMatrix(AspectOf(pixelSize()));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix(AspectOf(screenSize)) * view;
    // A point in the camera's plane has no picture position; keep it finite.
    float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 to 0..size: an x of 0 on a 1080-pixel-wide target gives 540. The z is
    // camera-space distance, not clip depth, so ScreenToWorldPoint can take the result back.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, view.z};
}

glm::vec3 Camera::ScreenToCamera(glm::vec2 screen, float distance, glm::vec2 screenSize) const {
    glm::vec2 ndc(screenSize.x > 0.0f ? screen.x / screenSize.x * 2.0f - 1.0f : 0.0f,
                  screenSize.y > 0.0f ? screen.y / screenSize.y * 2.0f - 1.0f : 0.0f);
    float aspect = AspectOf(screenSize);
    // A perspective view grows with distance: at 60 degrees and distance 10, the half height is 10
    // * tan(30°), about 5.77. An orthographic one stays the same.
    float halfHeight =
        orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {ndc.x * halfHeight * aspect, ndc.y * halfHeight, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
    glm::vec3 local = ScreenToCamera(glm::vec2(screen), screen.z, screenSize);
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(local, 1.0f));
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
    glm::mat4 toWorld = cameraToWorldMatrix();
    glm::vec3 nearLocal = ScreenToCamera(screen, nearClipPlane, screenSize);
    Ray ray;
    ray.origin = glm::vec3(toWorld * glm::vec4(nearLocal, 1.0f));
    // Perspective rays fan out from the camera's origin, so the near-plane point doubles as the
    // direction; orthographic rays all run parallel to forward.
    glm::vec3 directionLocal =
        orthographic ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(nearLocal);
    ray.direction = glm::normalize(glm::vec3(toWorld * glm::vec4(directionLocal, 0.0f)));
    return ray;
}

}  // namespace bellhop::platform
