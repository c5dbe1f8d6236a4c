/*
 * Drives an Animator over a small tree of objects and reads the resulting local rotations and
 * positions. The fixture's controller has a looping swing, a one-shot stand and a held arm pose,
 * split over a base layer and a second layer that starts at weight 0. A test picks a state and
 * time, then runs a world frame or calls Update(0) to show the pose without moving time on.
 * Expected values are the clip's sample added to the part's rest pose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/GlmExpectations.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/CapturedLog.h"
#include "platform/tween/AllocationCounter.h"

namespace bellhop::platform {
namespace {

using ::testing::HasSubstr;

AnimatorController MakeController() {
    std::vector<AnimatorController::State> states;
    // One second: the leg swings 0 -> 40 degrees and the body rises by 1.
    states.push_back({"Swing", AnimationClip::Parse(R"({
        "length": 1.0, "loop": true,
        "tracks": {
            "Figure/Leg": { "rotation": [[0.0, 0, 0, 0], [0.5, 40, 0, 0]] },
            "Figure/Arm": { "rotation": [[0.0, 0, 0, 0], [0.5, 20, 0, 0]] },
            "Figure": { "position": [[0.0, 0, 0, 0], [0.5, 0, 1, 0]] }
        }})",
                                                    "Swing.json")});
    // Animates nothing but the body's height: the leg and arm stay at rest.
    states.push_back({"Stand", AnimationClip::Parse(R"({
        "length": 2.0, "loop": false,
        "tracks": { "Figure": { "position": [[0.0, 0, 0.5, 0], [2.0, 0, 0.7, 0]] } }})",
                                                    "Stand.json")});
    // The carry pose: the arm held at -80 degrees; nothing else.
    states.push_back({"Hold", AnimationClip::Parse(R"({
        "length": 1.0, "loop": true,
        "tracks": { "Figure/Arm": { "rotation": [[0.0, -80, 0, 0]] } }})",
                                                   "Hold.json")});
    // The numbers are the index of the layer's default state and its starting weight: Base starts
    // in state 1, "Stand", and Carry in state 2, "Hold". The order of the push_back calls above
    // therefore matters.
    std::vector<AnimatorController::Layer> layers = {{"Base", 1, 1.0f}, {"Carry", 2, 0.0f}};
    return AnimatorController("Test.controller.json", std::move(states), std::move(layers));
}

class Animators : public ::testing::Test {
protected:
    // The parts get their names and rest poses before the scene goes live, because the animator
    // looks for its parts when it wakes. The hat is in no clip and serves as the untouched part.
    void SetUp() override {
        scene = world.CreateScene("Test");
        unit = scene->CreateGameObject("Customer");
        figure = unit->CreateChild("Figure");
        figure->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
        leg = figure->CreateChild("Leg");
        // A rest pose of its own: the clip turns the leg on top of it.
        leg->transform()->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
        leg->transform()->SetLocalPosition({0.2f, -0.5f, 0.0f});
        arm = figure->CreateChild("Arm");
        hat = figure->CreateChild("Hat");
        animator = unit->AddComponent<Animator>();
        animator->SetController(&controller);
        scene->MakeLive();
    }

    float LegPitch() const { return PitchOf(leg->transform()->localRotation()); }
    float ArmPitch() const { return PitchOf(arm->transform()->localRotation()); }
    float Height() const { return figure->transform()->localPosition().y; }

    testing::CapturedLog log;
    // Declared before the world, so it is destroyed after it: the animators are given this
    // controller's address.
    AnimatorController controller = MakeController();
    World world;
    Scene* scene = nullptr;
    GameObject* unit = nullptr;
    GameObject* figure = nullptr;
    GameObject* leg = nullptr;
    GameObject* arm = nullptr;
    GameObject* hat = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animators, AZeroTimeUpdateAppliesThePlayedPoseAtOnce) {
    struct Case {
        const char* how;
        float time;
        bool normalized;
        float legPitch;
        float height;
    };
    // The clip is one second long, so normalized time and seconds agree here. A quarter in, the
    // leg is half way to 40 degrees: 10 at rest + 20 = 30, and the height is 2 + 0.5 = 2.5. Time
    // 1.75 wraps to 0.75, half way back from the peak, and gives the same pose.
    const Case cases[] = {
        {"start", 0.0f, true, 10.0f, 2.0f},
        {"a quarter in, normalized", 0.25f, true, 30.0f, 2.5f},
        {"a quarter in, in seconds", 0.25f, false, 30.0f, 2.5f},
        {"half way, in seconds", 0.5f, false, 50.0f, 3.0f},
        {"past the end of a loop", 1.75f, false, 30.0f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.normalized) {
            animator->Play("Swing", 0, c.time);
        } else {
            animator->PlayInFixedTime("Swing", 0, c.time);
        }
        animator->Update(0.0f);
        EXPECT_NEAR(LegPitch(), c.legPitch, 1e-2f);
        EXPECT_NEAR(Height(), c.height, 1e-4f);
        // The rest position of the leg is kept: only its rotation is animated.
        EXPECT_EQ(leg->transform()->localPosition(), glm::vec3(0.2f, -0.5f, 0.0f));
        EXPECT_EQ(animator->GetCurrentStateName(0), "Swing");
    }
}

TEST_F(Animators, FramesAdvanceThePoseAtTheAnimatorsSpeed) {
    EXPECT_EQ(animator->GetCurrentStateName(0), "Stand");  // the layer's default
    animator->Play("Swing");
    // 0.125 s is a quarter of the way to the key at 0.5, so 10 degrees are added to the 10 at
    // rest. At double speed the next frame adds 0.25 s, and 0.375 s gives 10 + 30 = 40.
    world.Frame(0.125f);
    EXPECT_NEAR(LegPitch(), 20.0f, 1e-2f);
    animator->SetSpeed(2.0f);
    world.Frame(0.125f);  // 0.375 s into the clip
    EXPECT_NEAR(LegPitch(), 40.0f, 1e-2f);
    EXPECT_NEAR(animator->GetStateTime(0), 0.375f, 1e-5f);
}

TEST_F(Animators, PartsTheNewStateLeavesOutGoBackToRestAndOthersAreNeverTouched) {
    animator->PlayInFixedTime("Swing", 0, 0.5f);
    animator->Update(0.0f);
    ASSERT_NEAR(LegPitch(), 50.0f, 1e-2f);
    // Game code turns the hat; no clip animates it.
    hat->transform()->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});

    // "Stand" has no leg or arm track, so both must drop the swing's angles and not keep them.
    // Half way through its two seconds the offset is 0.6, hence 2.6, and its end at 0.7 gives 2.7.
    animator->PlayInFixedTime("Stand", 0, 1.0f);
    animator->Update(0.0f);
    EXPECT_NEAR(LegPitch(), 10.0f, 1e-2f);
    EXPECT_NEAR(ArmPitch(), 0.0f, 1e-2f);
    EXPECT_NEAR(Height(), 2.6f, 1e-4f);
    EXPECT_NEAR(hat->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    // A one-shot clip holds its last pose.
    world.Frame(5.0f);
    EXPECT_NEAR(Height(), 2.7f, 1e-4f);
}

TEST_F(Animators, TheUpperLayerOverridesItsPartsByItsWeight) {
    struct Case {
        float weight;
        float armPitch;
    };
    // The base clip holds the arm at 20 degrees half way.
    const Case cases[] = {{0.0f, 20.0f}, {0.25f, -5.0f}, {0.5f, -30.0f}, {1.0f, -80.0f}};
    // The weight blends the arm from the base angle towards -80: at 0.25 it is 0.75 * 20 - 0.25 *
    // 80 = -5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        animator->SetLayerWeight(1, c.weight);
        EXPECT_EQ(animator->GetLayerWeight(1), c.weight);
        animator->PlayInFixedTime("Swing", 0, 0.5f);
        animator->Update(0.0f);
        EXPECT_NEAR(ArmPitch(), c.armPitch, 1e-2f);
        // The carry clip leaves the leg to the base layer.
        EXPECT_NEAR(LegPitch(), 50.0f, 1e-2f);
    }
    EXPECT_EQ(animator->GetCurrentStateName(1), "Hold");
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
}

TEST_F(Animators, UnknownStatesAndLayersWarnAndChangeNothing) {
    animator->Play("Swing");
    animator->Play("Dance");
    animator->Play("Swing", 4);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Swing");
    EXPECT_EQ(animator->GetCurrentStateName(4), "");
    EXPECT_EQ(animator->GetLayerWeight(4), 0.0f);
    // Just the two refused Play calls log; asking for the name or weight of layer 4 falls back to
    // "" and 0 in silence.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("Customer"));
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("no state \"Dance\" in Test.controller.json"));
    EXPECT_THAT(log.Lines()[1].text, HasSubstr("no layer 4"));
}

TEST_F(Animators, AMissingPartIsReportedAtWakeUpAndTheRestStillAnimate) {
    GameObject* bare = scene->CreateGameObject("Bare");
    GameObject* bareFigure = bare->CreateChild("Figure");
    GameObject* bareLeg = bareFigure->CreateChild("Leg");
    auto* other = bare->AddComponent<Animator>();
    other->SetController(&controller);  // wakes at once: the scene is live
    // One line although two clips animate the arm: a missing part is reported once, not once per
    // clip.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("Bare: no part \"Figure/Arm\""));
    other->PlayInFixedTime("Swing", 0, 0.25f);
    other->Update(0.0f);
    EXPECT_NEAR(PitchOf(bareLeg->transform()->localRotation()), 20.0f, 1e-2f);
}

TEST_F(Animators, AnimatingFramesAllocateNothing) {
    animator->Play("Swing");
    animator->SetLayerWeight(1, 0.5f);
    // Runs one frame before counting starts, so that any work done on first use is left out. The
    // later switch to "Stand" is counted.
    world.Frame(0.016f);
    testing::AllocationCounter counter;
    for (int i = 0; i < 120; ++i) {
        world.Frame(0.016f);
    }
    animator->Play("Stand");
    animator->Update(0.0f);
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(Animators, WithoutPosesEachFrameTimeRunsOnAndUpdateZeroShowsThePose) {
    animator->Play("Swing");
    world.Frame(0.0f);
    // The switch is static and so outlives this test; it has to be turned back on before the test
    // ends.
    Animator::SetPosesAppliedEachFrame(false);
    for (int i = 0; i < 15; ++i) {
        world.Frame(0.01f);  // a quarter of the swing
    }
    Animator::SetPosesAppliedEachFrame(true);
    EXPECT_NEAR(LegPitch(), 10.0f, 1e-3f) << "the leg stays at rest";
    EXPECT_NEAR(Height(), 2.0f, 1e-5f);
    EXPECT_NEAR(animator->GetStateTime(0), 0.15f, 1e-5f);
    // State time ran on to 0.15 s while the pose stood still. Update(0) applies that time: 0.15 /
    // 0.5 = 0.3 of the way to the peak, so 12 degrees and 0.3 of height are added.
    animator->Update(0.0f);
    EXPECT_NEAR(LegPitch(), 10.0f + 0.3f * 40.0f, 1e-2f);
    EXPECT_NEAR(Height(), 2.3f, 1e-4f);
}

// The clip keeps the last few sampled times for figures in step; any time
// beyond them is sampled afresh, so a figure never gets another's pose.
TEST(SharedPoses, EveryTimeGetsItsOwnPoseWhateverTheCacheHolds) {
    const AnimationClip clip = AnimationClip::Parse(R"({
        "length": 1.0, "loop": true,
        "tracks": {
            "Leg": { "rotation": [[0.0, 0, 0, 0], [0.5, 40, 0, 0]] },
            "Body": { "position": [[0.0, 0, 0, 0], [0.5, 0, 1, 0]] }
        }})",
                                                    "Shared.json");
    // Finds each track's index, because a pose's arrays are indexed like tracks(), whose order
    // need not be that of the JSON.
    const size_t leg = clip.tracks()[0].part == "Leg" ? 0 : 1;
    const size_t body = 1 - leg;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            // Since 7 and 20 share no factor, each round visits all 20 times once, in jumps: 0,
            // 0.175, 0.35, 0.025 and so on. Later rounds ask for the same times again after many
            // others have been sampled.
            const float t = 0.5f * static_cast<float>((i * 7) % 20) / 20.0f;
            const AnimationClip::Pose& pose = clip.SamplePose(t);
            EXPECT_NEAR(PitchOf(pose.rotations[leg]), 80.0f * t, 1e-2f) << t;
            ExpectNear(pose.offsets[body], {0.0f, 2.0f * t, 0.0f}, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace bellhop::platform
