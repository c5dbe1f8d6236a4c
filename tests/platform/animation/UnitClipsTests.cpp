/*
 * Checks the controller and clips in the game's content folder by playing them on a figure built
 * from bare objects. The base fixture points the content root at the default folder for the length
 * of a test. The derived fixture poses the figure at a chosen state and time, and the tests then
 * look at where limbs and torso point, mostly with loose bounds instead of exact angles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/CapturedLog.h"

namespace bellhop::platform {
namespace {

constexpr const char* kController = "animations/Unit.controller.json";

// The game's content folder as the content root, whatever an earlier test in
// the same process left there.
class GameContentRoot : public ::testing::Test {
protected:
    // Reads the old root before replacing it; the destructor puts it back, since the root is
    // shared by the whole process.
    GameContentRoot() : _previous(Resources::Root()) {
        Resources::SetRoot(Resources::DefaultRoot());
    }
    ~GameContentRoot() override { Resources::SetRoot(_previous); }

private:
    std::filesystem::path _previous;
};

using UnitClips = GameContentRoot;

// The figures' animation controller as shipped: one state per animation
// type of a unit, layer 1 the carry pose.
TEST_F(UnitClips, EveryAnimationTypeHasAStateAndLayerOneCarries) {
    const AnimatorController& controller = AnimationLibrary::Controller(kController);
    for (const char* name : {"Walk", "Idle", "Sleep", "Clean", "Toilet", "Reception", "Carry",
                             "Sit", "WalkFemale", "IdleFemale"}) {
        EXPECT_GE(controller.FindState(name), 0) << name;
    }
    ASSERT_EQ(controller.layers().size(), 2u);
    EXPECT_EQ(controller.states()[controller.layers()[0].defaultState].name, "Idle");
    EXPECT_EQ(controller.states()[controller.layers()[1].defaultState].name, "Carry");
    EXPECT_EQ(controller.layers()[1].weight, 0.0f);
}

// A figure of primitives as the unit prefabs build it: the whole-body pivot
// at the feet, the torso at the hips with head and arms, the legs at the hips.
class UnitFigure : public GameContentRoot {
protected:
    // The object names form the paths by which the clips find their parts, so a renamed part would
    // no longer be animated and would be reported in the log. The tree is complete before MakeLive
    // wakes the animator.
    void SetUp() override {
        Scene* scene = world.CreateScene("Test");
        GameObject* model = scene->CreateGameObject("Model");
        figure = model->CreateChild("Figure");
        body = figure->CreateChild("Body");
        body->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
        body->CreateChild("Head")->transform()->SetLocalPosition({0.0f, 0.75f, 0.0f});
        armL = body->CreateChild("ArmL");
        armL->transform()->SetLocalPosition({-0.3f, 0.6f, 0.0f});
        armR = body->CreateChild("ArmR");
        armR->transform()->SetLocalPosition({0.3f, 0.6f, 0.0f});
        legL = figure->CreateChild("LegL");
        legL->transform()->SetLocalPosition({-0.12f, 0.9f, 0.0f});
        legR = figure->CreateChild("LegR");
        legR->transform()->SetLocalPosition({0.12f, 0.9f, 0.0f});
        animator = model->AddComponent<Animator>();
        animator->SetControllerPath(kController);
        scene->MakeLive();
    }

    // Shows a state at an exact time. The carry weight is set on each call, with 0 as the default,
    // so a weight from an earlier pose doesn't linger; Update(0) applies the pose without moving
    // time on.
    void Pose(const char* state, float seconds, float carry = 0.0f) {
        animator->SetLayerWeight(1, carry);
        animator->PlayInFixedTime(state, 0, seconds);
        animator->Update(0.0f);
    }
    // The state must exist: its index is used straight away to pick the clip.
    float ClipLength(const char* state) const {
        const AnimatorController& controller = *animator->controller();
        return controller.states()[static_cast<size_t>(controller.FindState(state))].clip.length();
    }
    // Where a limb hanging from its pivot points, in the world.
    static glm::vec3 Down(const GameObject* limb) {
        // An unturned limb gives (0, -1, 0); one held straight forward gives z = 1.
        return limb->transform()->rotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    }
    static glm::vec3 Up(const GameObject* part) {
        return part->transform()->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    }

    testing::CapturedLog log;  // a missing part would show here
    World world;
    GameObject* figure = nullptr;
    GameObject* body = nullptr;
    GameObject* armL = nullptr;
    GameObject* armR = nullptr;
    GameObject* legL = nullptr;
    GameObject* legR = nullptr;
    Animator* animator = nullptr;
};

TEST_F(UnitFigure, WalkingSwingsLegsAndArmsAgainstEachOther) {
    for (const char* walk : {"Walk", "WalkFemale"}) {
        SCOPED_TRACE(walk);
        Pose(walk, 0.0f);
        const float legL0 = Down(legL).z;
        // A negative product means opposite signs, one limb forward and one back, and the margin
        // demands a real swing: 0.3 and -0.3 give -0.09, while 0.1 and -0.1 give -0.01 and fail.
        EXPECT_LT(legL0 * Down(legR).z, -0.05f) << "the legs step apart";
        EXPECT_LT(legL0 * Down(armL).z, -0.02f) << "an arm swings against its leg";
        // Half a stride later the legs have changed places.
        Pose(walk, ClipLength(walk) / 2.0f);
        EXPECT_LT(legL0 * Down(legL).z, -0.05f);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UnitFigure, EachStateShowsItsPose) {
    struct Case {
        const char* state;
        std::function<void()> check;
    };
    // The checks run after Pose, so they read the figure as posed. The directions have length 1: a
    // z above 0.9 is within about 26 degrees of straight forward, and an Up z above 0.2 is a lean
    // of more than 11 degrees.
    const Case cases[] = {
        {"Sleep",
         [&] {
             EXPECT_NEAR(Up(figure).y, 0.0f, 0.05f) << "lies flat";
             EXPECT_GT(figure->transform()->position().y, 0.2f) << "on a bed, not in the floor";
         }},
        {"Sit",
         [&] {
             EXPECT_LT(figure->transform()->position().y, -0.3f) << "the hips drop to a seat";
             EXPECT_GT(Down(legL).z, 0.9f) << "thighs forward";
             EXPECT_GT(Down(legR).z, 0.9f);
         }},
        {"Toilet",
         [&] {
             EXPECT_LT(figure->transform()->position().y, -0.3f);
             EXPECT_GT(Down(legL).z, 0.9f);
             EXPECT_GT(Up(body).z, 0.2f) << "leans forward";
         }},
        {"Reception",
         [&] {
             EXPECT_GT(Up(body).z, 0.2f) << "leans on the desk";
             EXPECT_GT(Down(armL).z, 0.7f) << "arms on the desk";
             EXPECT_NEAR(Down(legL).y, -1.0f, 1e-3f) << "standing";
         }},
        {"Clean",
         [&] {
             EXPECT_GT(Up(body).z, 0.2f);
             EXPECT_GT(Down(armR).z, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Pose(c.state, 0.3f);
        c.check();
    }
}

TEST_F(UnitFigure, IdlesBreatheSlightlyAndDifferBetweenMenAndWomen) {
    Pose("Idle", 0.0f);
    const glm::vec3 arm0 = Down(armL);
    const float chest0 = body->transform()->position().y;
    Pose("Idle", 1.2f);
    // Measured against the same figure at time 0, so only the breathing shows; the bounds reject
    // both a frozen chest and a heaving one.
    const float rise = body->transform()->position().y - chest0;
    EXPECT_GT(rise, 0.002f);
    EXPECT_LT(rise, 0.05f);
    Pose("IdleFemale", 0.0f);
    // Two unit vectors whose tips are 0.2 apart differ by about 11 degrees.
    EXPECT_GT(glm::length(Down(armL) - arm0), 0.2f) << "hands held differently";
}

TEST_F(UnitFigure, TheCarryLayerHoldsTheArmsForwardOverAWalk) {
    Pose("Walk", 0.0f, 1.0f);
    EXPECT_GT(Down(armL).z, 0.9f);
    EXPECT_GT(Down(armR).z, 0.9f);
    // Either leg may lead, so the size of the swing counts and not its sign.
    EXPECT_GT(std::abs(Down(legL).z), 0.3f) << "the legs still walk";
    // The same moment with weight 0 shows that the layer, not the walk, lifted the arms.
    Pose("Walk", 0.0f, 0.0f);
    EXPECT_LT(std::abs(Down(armL).z), 0.5f);
}

}  // namespace
}  // namespace bellhop::platform
