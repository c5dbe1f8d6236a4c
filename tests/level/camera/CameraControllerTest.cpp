/*
 * Drives a camera rig through world frames and checks how it follows a target, turns to a signed
 * yaw and zooms its child camera. The rig eases toward position and yaw by a share of what is left
 * each frame, so those tests compare with powers or small tolerances. Zooming moves the child
 * along its local depth, which keeps it separate from the rig's own travel. An automatic zoom also
 * brings back an earlier target after a delay, and the last tests cover how that return behaves
 * when zooms overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "FrameStep.h"
#include "level/camera/CameraController.h"
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

namespace bellhop::level {
namespace {

// Signed difference of two yaws in degrees, in (-180, 180].
float YawDelta(float a, float b) {
    // The remainder keeps the sign of a - b and stays within one turn, so a single correction is
    // enough: 325 against 35 gives 290, then -70. This also lets a yaw reported as 325 compare
    // equal to -35.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        scene = world.CreateScene("Gameplay", 1);
        rigObject = scene->CreateGameObject("CameraRig");
        // Kept inactive until StartPlay, so the rig is first enabled with its camera and target
        // already set.
        rigObject->SetActive(false);
        rig = rigObject->AddComponent<CameraController>();
        cameraObject = rigObject->CreateChild("Camera");
        // The zoom tests measure from this depth of -10, and pushing in by 5 ends at -5.
        cameraObject->transform()->SetLocalPosition({0.0f, 12.0f, -10.0f});
        rig->SetCamera(cameraObject->AddComponent<platform::Camera>());
        scene->CreateGameObject("Tweens")->AddComponent<platform::TweenRunner>();
        player = scene->CreateGameObject("Player")->transform();
        place = scene->CreateGameObject("Room")->transform();
        other = scene->CreateGameObject("Loader")->transform();
        scene->MakeLive();
    }

    // Points the rig at the player and enables it, as play does at its start.
    void StartPlay() {
        rig->SetTarget(player);
        rigObject->SetActive(true);
    }

    // kFrame is a sixtieth of a second, so 60 frames make one second.
    void Frames(int count, float deltaTime = kFrame) {
        for (int i = 0; i < count; ++i) {
            world.Frame(deltaTime);
        }
    }

    glm::vec3 RigPosition() const { return rig->transform()->position(); }
    float RigYaw() const { return rig->transform()->eulerAngles().y; }

    platform::World world;
    platform::Scene* scene = nullptr;
    // Tweens are killed through a static call, so leftovers could reach the next test. The
    // destructor body runs before the members are destroyed, while the world and its objects still
    // exist.
    ~CameraControllerTest() override { platform::Tween::KillAll(); }

    glm::vec3 CameraLocal() const { return cameraObject->transform()->localPosition(); }

    platform::GameObject* rigObject = nullptr;
    platform::GameObject* cameraObject = nullptr;
    CameraController* rig = nullptr;
    platform::Transform* player = nullptr;
    platform::Transform* place = nullptr;
    platform::Transform* other = nullptr;
};

TEST_F(CameraControllerTest, EnablingPutsTheRigAtTheOrigin) {
    rig->transform()->SetPosition({7.0f, 1.0f, -3.0f});
    StartPlay();
    // No frame has run yet, so it is enabling that moved the rig, not following the player, who
    // also stands at the origin.
    EXPECT_EQ(RigPosition(), glm::vec3(0.0f));
}

struct FollowCase {
    const char* name;
    float deltaTime;
    float fraction;  // of the way to the target covered in one frame
};

class CameraFollowTest : public CameraControllerTest,
                         public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTest, CoversDeltaTimesFiveOfTheWayPerFrame) {
    StartPlay();
    // The rig begins at the origin, so the target position times the fraction is where one frame
    // must leave it.
    player->SetPosition({10.0f, 0.0f, -4.0f});
    Frames(1, GetParam().deltaTime);
    const glm::vec3 expected = glm::vec3(10.0f, 0.0f, -4.0f) * GetParam().fraction;
    EXPECT_NEAR(glm::distance(RigPosition(), expected), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steps, CameraFollowTest,
                         ::testing::Values(FollowCase{"OneSixtieth", kFrame, 5.0f / 60.0f},
                                           FollowCase{"Tenth", 0.1f, 0.5f},
                                           FollowCase{"FifthArrives", 0.2f, 1.0f},
                                           FollowCase{"LongFrameDoesNotOvershoot", 0.5f, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraControllerTest, SetPositionMovesTheRigAtOnce) {
    StartPlay();
    rig->SetPosition({0.0f, 4000.0f, 0.0f});
    EXPECT_EQ(RigPosition(), glm::vec3(0.0f, 4000.0f, 0.0f));
}

TEST_F(CameraControllerTest, TurnsToTheSignedYawKeepingPitchAndRoll) {
    rig->transform()->SetEulerAngles({40.0f, 0.0f, 5.0f});
    StartPlay();
    rig->SetSign(1);
    Frames(60);
    // The remaining angle shrinks by dt x 3 of itself each frame: 0.95^60.
    EXPECT_NEAR(YawDelta(RigYaw(), 35.0f), -35.0f * std::pow(0.95f, 60.0f), 0.3f);
    // After 180 frames in all, 35 x 0.95^180 is about 0.003 degrees, inside the tolerance of 0.01.
    Frames(120);
    EXPECT_NEAR(YawDelta(RigYaw(), 35.0f), 0.0f, 0.01f);
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 40.0f, 0.01f);
    EXPECT_NEAR(rig->transform()->eulerAngles().z, 5.0f, 0.01f);

    rig->SetSign(-1);
    Frames(300);
    EXPECT_NEAR(YawDelta(RigYaw(), -35.0f), 0.0f, 0.01f);
    rig->SetSign(0);
    Frames(300);
    EXPECT_NEAR(YawDelta(RigYaw(), 0.0f), 0.0f, 0.01f);
}

TEST_F(CameraControllerTest, ReturnsToThePreviousTargetTwoSecondsAfterAnAutomaticZoomIn) {
    StartPlay();
    place->SetPosition({20.0f, 0.0f, 0.0f});
    // The target is set before the zoom, which leaves the player as the previous target to return
    // to.
    rig->SetTarget(place);
    rig->ZoomIn(true);
    EXPECT_EQ(rig->PrevTarget(), player);

    // 119 frames end just short of two seconds and two more end just past it, leaving a frame on
    // either side for rounding in the summed time.
    Frames(119, kFrame);
    EXPECT_EQ(rig->Target(), place);
    EXPECT_TRUE(rig->IsAutoZoomOut());
    Frames(2, kFrame);
    EXPECT_EQ(rig->Target(), player);
    EXPECT_FALSE(rig->IsAutoZoomOut());

    // Back on the player, the rig glides home.
    Frames(240);
    EXPECT_NEAR(glm::length(RigPosition()), 0.0f, 1e-3f);
}

TEST_F(CameraControllerTest, AnAutomaticZoomPushesInForASecondAndPullsBackAfterTheReturn) {
    StartPlay();
    rig->SetTarget(place);
    rig->ZoomIn(true);
    // Half a second in, the camera must be strictly between its two depths, which rules out a
    // jump.
    Frames(30);
    EXPECT_GT(CameraLocal().z, -10.0f);
    EXPECT_LT(CameraLocal().z, -5.0f);
    Frames(40);
    EXPECT_NEAR(CameraLocal().z, -5.0f, 1e-4f) << "pushed in by 5 along its depth axis";
    EXPECT_EQ(CameraLocal().y, 12.0f) << "only the depth moves";
    Frames(60);  // past the two seconds: back to the player, pulling out
    EXPECT_EQ(rig->Target(), player);
    // The pull-out begins near frame 120 and this ends at frame 200, leaving more than the second
    // it needs.
    Frames(70);
    EXPECT_NEAR(CameraLocal().z, -10.0f, 1e-4f);
}

TEST_F(CameraControllerTest, ANewZoomReplacesTheOneUnderWay) {
    StartPlay();
    rig->ZoomIn(false);
    Frames(20);
    const float partWay = CameraLocal().z;
    ASSERT_GT(partWay, -10.0f);
    rig->ZoomOut();
    // The 100 frames in total would also have let the first push-in reach -5, so ending at -10
    // shows it was dropped.
    Frames(80);
    EXPECT_NEAR(CameraLocal().z, -10.0f, 1e-4f) << "the push-in does not finish afterwards";
}

TEST_F(CameraControllerTest, ZoomInWithoutAutomaticReturnStaysOnTheTarget) {
    StartPlay();
    rig->SetTarget(place);
    rig->ZoomIn(false);
    // Ten seconds, well past the two after which an automatic zoom would return.
    Frames(600);
    EXPECT_EQ(rig->Target(), place);
}

TEST_F(CameraControllerTest, ASecondPlaceDuringAPendingReturnStillReturnsToThePlayer) {
    StartPlay();
    rig->SetTarget(place);
    rig->ZoomIn(true);
    // One second in, the first return is still pending and the current target is the first place.
    // Taking that as the previous target would send the camera back there and not to the player.
    Frames(60);
    rig->SetTarget(other);
    rig->ZoomIn(true);
    EXPECT_EQ(rig->Target(), other);
    Frames(180);
    EXPECT_EQ(rig->Target(), player) << "the camera must not stay on the first place";
}

}  // namespace
}  // namespace bellhop::level
