#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/Color.h"
#include "platform/camera/Ray.h"
#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class RenderTexture;

// A camera looks along its Transform's forward (+z), with its up (+y) up on
// the picture and its right (+x) to the right: the world is y-up and
// left-handed, like every Transform in the game, so a camera at the origin
// looking along +z shows world +x on the right of the screen.
//
// Matrices follow OpenGL's clip conventions without mirroring anything:
// worldToCameraMatrix() maps the world into camera space, which is the same
// left-handed frame (x right, y up, z forward, camera at the origin);
// projectionMatrix() maps camera space to clip space with depth -1 at the
// near plane and +1 at the far plane (w = camera-space z). A renderer that
// uses both as they are, with glViewport over the target, gets an upright,
// unmirrored picture; triangles keep the winding they show to the camera
// (counter-clockwise stays counter-clockwise on screen).
//
// Screen points are pixels with the origin at the bottom-left (as OpenGL's
// window coordinates), z the distance in front of the camera along its
// forward. Screen sizes are the target's: a render texture's size when the
// camera draws into one, else the screen's.
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& t);

    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the picture's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in increasing depth order; later ones over earlier ones.
    float depth = 0.0f;
    // The game's main camera (what Camera::main() returns).
    bool isMain = false;
    // Draws into this texture instead of the screen. Not owned.
    RenderTexture* targetTexture = nullptr;

    // The first enabled camera flagged main, or nullptr.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // Enabled cameras in drawing order (by depth).
    static void SortedByDepth(std::vector<Camera*>& out);

    // The target's size in pixels.
    glm::vec2 pixelSize() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const {
        return WorldToScreenPoint(world, pixelSize());
    }
    // (x, y) in pixels and z the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const {
        return ScreenToWorldPoint(screen, pixelSize());
    }
    // From the near plane through the pixel.
    Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;
    Ray ScreenPointToRay(glm::vec2 screen) const { return ScreenPointToRay(screen, pixelSize()); }

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space to world: position and rotation only, so that a scaled
    // parent does not stretch the picture.
    glm::mat4 cameraToWorldMatrix() const;
    // Camera-space point of a screen point at a distance in front.
    glm::vec3 ScreenToCamera(glm::vec2 screen, float distance, glm::vec2 screenSize) const;
};

template <>
struct EnumNames<Camera::ClearFlags> {
    static constexpr std::string_view TypeName = "ClearFlags";
    static constexpr EnumEntry<Camera::ClearFlags> Entries[] = {
        {Camera::ClearFlags::SolidColor, "SolidColor"},
        {Camera::ClearFlags::DepthOnly, "DepthOnly"},
        {Camera::ClearFlags::Nothing, "Nothing"},
    };
};

}  // namespace bellhop::platform
