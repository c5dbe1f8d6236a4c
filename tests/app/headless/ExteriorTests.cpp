// The guests' way outside: each hotel's guests appear and leave out of view
// of every camera the player can bring about, in portrait and landscape.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "app/headless/HeadlessGame.h"
#include "core/Context.h"
#include "level/LevelView.h"
#include "level/camera/CameraController.h"
#include "platform/camera/Camera.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/Transform.h"

namespace bellhop::app {
namespace {

using platform::NavMesh;

class Exterior : public testing::HeadlessGame, public ::testing::WithParamInterface<int> {
protected:
    // A fresh save in the hotel of this scene index.
    void SaveHotel(int scene) {
        Prepare([scene](platform::StoredSettings& store) {
            store.SetString("model", R"({"Player":0,"Cash":0,"Hotel":)" + std::to_string(scene) +
                                         R"(,"IsNoAds":false,"InventoryTypes":[],)"
                                         R"("JoystickVisibility":false})");
        });
    }
};

// Whether a point shows on a screen of this aspect: inside the view's
// rectangle and in front of the camera.
bool OnScreen(const platform::Camera& camera, float aspect, const glm::vec3& point) {
    const glm::vec4 clip =
        camera.projectionMatrix(aspect) * camera.worldToCameraMatrix() * glm::vec4(point, 1.0f);
    if (clip.w <= 0.0f) {
        return false;
    }
    return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
}

TEST_P(Exterior, GuestsAppearAndLeaveOutOfViewOfEveryPlaceThePlayerCanStand) {
    const int scene = GetParam();
    SaveHotel(scene);
    GameRuntime runtime(RunOptions(3));
    runtime.Start();
    for (int frame = 0; frame < 600 && !runtime.IsPlaying(); ++frame) {
        runtime.Frame(HeadlessRunner::kStep);
    }
    ASSERT_TRUE(runtime.IsPlaying());
    runtime.Frame(HeadlessRunner::kStep);
    const auto* levelView = runtime.GameContext()->Get<level::LevelView>();
    ASSERT_NE(levelView, nullptr);
    const NavMesh* mesh = NavMesh::Active();
    ASSERT_NE(mesh, nullptr);
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    platform::Transform* rig = camera->transform()->parent();
    ASSERT_NE(rig, nullptr);

    const glm::vec3 spawn = levelView->UnitSpawnPoint()->position();
    const glm::vec3 exit = levelView->UnitRemovePoint()->position();
    // The guests get there; the player does not.
    for (const glm::vec3& end : {spawn, exit}) {
        EXPECT_TRUE(mesh->IsOnMesh(end, 0.05f, NavMesh::Walker::Street));
        EXPECT_FALSE(mesh->IsOnMesh(end, 1.0f, NavMesh::Walker::Hotel));
    }

    // Every place of the floor plan and forecourt the player can stand on,
    // on a half-unit grid, with the rig on it at each of its three yaws.
    const glm::vec3 lo = mesh->BoundsMin();
    const glm::vec3 hi = mesh->BoundsMax();
    int places = 0;
    int seen = 0;
    std::string first;
    for (float x = lo.x; x <= hi.x; x += 0.5f) {
        for (float z = lo.z; z <= hi.z; z += 0.5f) {
            const glm::vec3 at(x, 0.0f, z);
            if (!mesh->IsOnMesh(at, 0.05f, NavMesh::Walker::Hotel)) {
                continue;
            }
            ++places;
            for (int sign = -1; sign <= 1; ++sign) {
                rig->SetPosition(at);
                rig->SetRotation(glm::angleAxis(
                    glm::radians(static_cast<float>(sign) * level::CameraController::_angleY),
                    glm::vec3(0.0f, 1.0f, 0.0f)));
                for (const float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
                    for (const glm::vec3& end : {spawn, exit}) {
                        // Feet and head of a guest standing there.
                        for (const float height : {0.0f, 1.9f}) {
                            if (OnScreen(*camera, aspect, end + glm::vec3(0.0f, height, 0.0f))) {
                                if (seen++ == 0) {
                                    first = "from (" + std::to_string(x) + ", " +
                                            std::to_string(z) + "), yaw sign " +
                                            std::to_string(sign) + ", aspect " +
                                            std::to_string(aspect);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(places, 200) << "the player's floor was not found";
    EXPECT_EQ(seen, 0) << "a guest's end of the way is on screen, first " << first;
}

INSTANTIATE_TEST_SUITE_P(EachHotel, Exterior, ::testing::Values(2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace bellhop::app
