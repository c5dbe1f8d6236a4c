/*
 * Checks how a camera maps between world space, screen pixels and rays. The projection tests put a
 * Camera on a bare GameObject and pass a fixed screen size, so they need no scene and no frame;
 * the main camera test builds a World, because there the enabled state matters. The parameterised
 * test sends points to the screen and back for several poses, perspective and orthographic. The
 * render texture test sets the static Screen size and release hook, and puts the hook back before
 * the list it fills goes away.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "platform/GlmExpectations.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderTexture.h"
#include "platform/camera/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {
namespace {

// Portrait, so a mix-up of width and height shows; the centre is (540, 960).
constexpr glm::vec2 kScreen(1080.0f, 1920.0f);

TEST(CameraTest, LooksAlongPlusZWithPlusXOnTheRight) {
    GameObject object("Camera");
    auto* camera = object.AddComponent<Camera>();
    glm::vec3 right = camera->WorldToScreenPoint({1.0f, 0.0f, 5.0f}, kScreen);
    glm::vec3 up = camera->WorldToScreenPoint({0.0f, 1.0f, 5.0f}, kScreen);
    glm::vec3 ahead = camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f}, kScreen);
    ExpectNear(ahead, {540.0f, 960.0f, 5.0f}, 1e-3f);
    EXPECT_GT(right.x, 540.0f);
    EXPECT_NEAR(right.y, 960.0f, 1e-3f);
    EXPECT_GT(up.y, 960.0f);
    EXPECT_NEAR(up.x, 540.0f, 1e-3f);

    // The same through the matrices a renderer uses: +x to the right in
    // normalised device coordinates, depth -1 at near and +1 at far.
    glm::mat4 viewProjection =
        camera->projectionMatrix(kScreen.x / kScreen.y) * camera->worldToCameraMatrix();
    // Dividing by w turns clip space into normalised device coordinates; without it a perspective
    // depth would not come out as -1 or 1.
    auto ndc = [&](glm::vec3 p) {
        glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        return glm::vec3(clip) / clip.w;
    };
    EXPECT_GT(ndc({1.0f, 0.0f, 5.0f}).x, 0.0f);
    EXPECT_NEAR(ndc({0.0f, 0.0f, camera->nearClipPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc({0.0f, 0.0f, camera->farClipPlane}).z, 1.0f, 1e-3f);
}

TEST(CameraTest, FieldOfViewIsVertical) {
    GameObject object("Camera");
    auto* camera = object.AddComponent<Camera>();
    camera->fieldOfView = 90.0f;
    // At distance 10 a 90 degree view spans 10 units up from the centre.
    glm::vec3 top = camera->WorldToScreenPoint({0.0f, 10.0f, 10.0f}, kScreen);
    EXPECT_NEAR(top.y, kScreen.y, 1e-2f);
    // The width follows from the aspect: 10 * 1080 / 1920 = 5.625 units to the right reaches the
    // edge, where a horizontal 90 degree view would need 10.
    glm::vec3 side =
        camera->WorldToScreenPoint({10.0f * kScreen.x / kScreen.y, 0.0f, 10.0f}, kScreen);
    EXPECT_NEAR(side.x, kScreen.x, 1e-2f);
}

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
};

class CameraPose : public ::testing::TestWithParam<Pose> {};

TEST_P(CameraPose, ScreenAndWorldRoundTrip) {
    GameObject rig("Rig");
    rig.transform()->SetLocalScale(glm::vec3(3.0f));  // a scaled parent does not skew the view
    GameObject* object = rig.CreateChild("Camera");
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = GetParam().orthographic;
    object->transform()->SetPosition(GetParam().position);
    object->transform()->SetEulerAngles(GetParam().euler);
    Transform& t = *object->transform();

    const glm::vec3 offsets[] = {{0, 0, 8}, {2, -1, 12}, {-3, 4, 30}, {0.5f, 0.25f, 1}};
    for (glm::vec3 offset : offsets) {
        // Built from the camera's own axes, so offset.z is the expected depth and the signs of
        // offset.x and offset.y tell the half of the screen, whatever the rotation.
        glm::vec3 world =
            t.position() + t.right() * offset.x + t.up() * offset.y + t.forward() * offset.z;
        glm::vec3 screen = camera->WorldToScreenPoint(world, kScreen);
        EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "depth is the distance along forward";
        // Whatever the pose, the camera's right is the screen's right.
        EXPECT_EQ(screen.x > kScreen.x / 2 + 1.0f, offset.x > 0.0f);
        // The one pixel margin keeps a point on the axis, such as (0, 0, 8), from counting as
        // above the centre through rounding.
        EXPECT_EQ(screen.y > kScreen.y / 2 + 1.0f, offset.y > 0.0f);
        ExpectNear(camera->ScreenToWorldPoint(screen, kScreen), world, 2e-3f);

        Ray ray = camera->ScreenPointToRay(glm::vec2(screen), kScreen);
        glm::vec3 toPoint = world - ray.origin;
        // With a unit direction this is the distance along the ray, and GetPoint gives the point
        // back only if the ray really passes through it.
        float along = glm::dot(toPoint, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
        EXPECT_GT(along, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraPose,
                         ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}, false},
                                           Pose{{4, 12, -9}, {40, 35, 0}, false},
                                           Pose{{-2, 3, 7}, {10, -120, 5}, false},
                                           Pose{{1, 20, -5}, {60, 0, 0}, true}));

TEST(CameraTest, RenderTextureSetsTheTargetSizeAndReportsItsRelease) {
    std::vector<uint32_t> released;
    // The hook writes to a local vector by reference, so the previous hook must be back in place
    // before the test returns.
    auto previous = RenderTexture::SetReleaseHook([&](uint32_t id) { released.push_back(id); });
    GameObject object("Preview");
    auto* camera = object.AddComponent<Camera>();
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(camera->pixelSize(), glm::vec2(1080.0f, 1920.0f));

    auto square = std::make_unique<RenderTexture>(1920, 1920);
    auto small = std::make_unique<RenderTexture>(64, 32, 16);
    uint32_t squareId = square->id();
    uint32_t smallId = small->id();
    EXPECT_NE(squareId, smallId);
    EXPECT_EQ(square->depthBits(), 24);
    camera->targetTexture = small.get();
    EXPECT_EQ(camera->pixelSize(), glm::vec2(64.0f, 32.0f));
    // Points map into the texture, not onto the screen.
    glm::vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 3.0f});
    EXPECT_NEAR(centre.x, 32.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 16.0f, 1e-3f);

    // The camera holds a plain pointer while the unique_ptr owns the texture, so it is detached
    // before the texture is freed.
    camera->targetTexture = nullptr;
    small.reset();
    square.reset();
    EXPECT_EQ(released, (std::vector<uint32_t>{smallId, squareId}));
    RenderTexture::SetReleaseHook(previous);
    EXPECT_NE(RenderTexture(2, 2).id(), squareId) << "ids are never reused";
}

TEST(CameraTest, MainIsTheFirstEnabledMainCamera) {
    World world;
    Scene* scene = world.CreateScene("Gameplay");
    // Created first but not marked as main, so creation order alone cannot make it the main
    // camera.
    auto* preview = scene->CreateGameObject("Preview")->AddComponent<Camera>();
    auto* first = scene->CreateGameObject("Main")->AddComponent<Camera>();
    auto* second = scene->CreateGameObject("Other")->AddComponent<Camera>();
    first->isMain = true;
    second->isMain = true;
    preview->depth = 5.0f;
    EXPECT_EQ(Camera::main(), nullptr) << "nothing is enabled before the scene is live";
    scene->MakeLive();
    EXPECT_EQ(Camera::main(), first);

    std::vector<Camera*> order;
    Camera::SortedByDepth(order);
    // The two cameras left at the default depth keep their creation order, and depth 5 sends
    // preview to the end although it was created first.
    EXPECT_EQ(order, (std::vector<Camera*>{first, second, preview}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    GameObject::Destroy(second->gameObject());
    // The destroyed camera is gone after this frame. With first disabled and preview not marked as
    // main, no main camera remains, and the list of cameras leaves out the disabled one.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{preview}));
}

}  // namespace
}  // namespace bellhop::platform
