/*
 * Checks how UnitView drives an Animator and its own scene object, using PlayerView as the
 * concrete view. The fixture builds a small figure in a live scene, with the view on the outer
 * object and the animator on a child. Tests call the view and then read the result back from the
 * animator: the state on layer 0, its time, and the weight of the carry layer. Time moves only
 * when a test calls world.Frame, so straight after a call the state time is still the start
 * offset. A second fixture runs one shared check over a table of operations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/unit/AnimationType.h"
#include "level/unit/PlayerView.h"
#include "level/unit/UnitView.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "utilities/EnumUtils.h"

namespace bellhop::level {
namespace {

using game::UnitSexType;

// A figure as the unit templates build it: the view on the unit object, the
// animator on its inner model with the rig below.
class UnitViewTest : public ::testing::Test {
protected:
    UnitViewTest() {
        scene = world.CreateScene("Hotel", 2);
        unit = scene->CreateGameObject("Player");
        model = unit->CreateChild("Model");
        platform::GameObject* figure = model->CreateChild("Figure");
        platform::GameObject* body = figure->CreateChild("Body");
        body->CreateChild("Head");
        body->CreateChild("ArmL");
        body->CreateChild("ArmR");
        figure->CreateChild("LegL");
        figure->CreateChild("LegR");
        animator = model->AddComponent<platform::Animator>();
        // The rig's object names match those in the bodies of PlayerBodyTest, which use the same
        // controller.
        animator->SetControllerPath("animations/Unit.controller.json");
        view = unit->AddComponent<PlayerView>();
        scene->MakeLive();
    }

    std::string Playing() const { return animator->GetCurrentStateName(0); }
    float Carry() const { return animator->GetLayerWeight(UnitView::kCarryLayer); }

    platform::World world;
    platform::Scene* scene = nullptr;
    platform::GameObject* unit = nullptr;
    platform::GameObject* model = nullptr;
    platform::Animator* animator = nullptr;
    PlayerView* view = nullptr;
};

TEST_F(UnitViewTest, FindsItsAnimatorBelowItWhenContentLeftItUnset) {
    EXPECT_EQ(view->UnitAnimator(), animator);
}

// One operation and what it must leave behind. The call goes through the UnitView base, so only
// operations declared there fit the table.
struct PlayCase {
    const char* name;
    std::function<void(UnitView&)> play;
    AnimationType type;
    float carry;  // layer 1 weight afterwards, from a start with the layer on
};

// UnitViewTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class UnitViewPlayTest : public UnitViewTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(UnitViewPlayTest, PlaysTheStateNamedAfterItsTypeFromTheOffsetItKeeps) {
    const PlayCase& c = GetParam();
    // Starting with the layer on separates the operations that set the weight from those that
    // leave it alone: Walk(0) must bring it to 0, while Sleep must leave it at 1.
    animator->SetLayerWeight(UnitView::kCarryLayer, 1.0f);
    c.play(*view);
    EXPECT_EQ(view->CurrentType(), c.type);
    // Ties the enum to the controller: a state must carry exactly the name of its AnimationType
    // value, so renaming either side alone fails here.
    EXPECT_EQ(Playing(), utilities::EnumUtils::ToString(c.type));
    EXPECT_EQ(Carry(), c.carry);
    EXPECT_GE(view->TimeValue(), 0.0f);
    EXPECT_LE(view->TimeValue(), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetStateTime(0), view->TimeValue());
}

// Clean and Throw are expected to show Idle, and Idle picks IdleFemale or Idle by sex. A carried
// count of 1 or 2 gives the same full weight.
INSTANTIATE_TEST_SUITE_P(
    Operations, UnitViewPlayTest,
    ::testing::Values(
        PlayCase{"IdleFemaleEmptyHanded", [](UnitView& v) { v.Idle(UnitSexType::Female, 0); },
                 AnimationType::IdleFemale, 0.0f},
        PlayCase{"IdleMaleCarryingTwo", [](UnitView& v) { v.Idle(UnitSexType::Male, 2); },
                 AnimationType::Idle, 1.0f},
        PlayCase{"WalkCarryingOne", [](UnitView& v) { v.Walk(1); }, AnimationType::Walk, 1.0f},
        PlayCase{"WalkEmptyHanded", [](UnitView& v) { v.Walk(0); }, AnimationType::Walk, 0.0f},
        PlayCase{"WalkAnimationKeepsTheLayer", [](UnitView& v) { v.PlayWalkAnimation(); },
                 AnimationType::Walk, 1.0f},
        PlayCase{"IdleAnimationKeepsTheLayer",
                 [](UnitView& v) { v.PlayIdleAnimation(UnitSexType::Female); },
                 AnimationType::IdleFemale, 1.0f},
        PlayCase{"CleanShowsIdle", [](UnitView& v) { v.Clean(); }, AnimationType::Idle, 1.0f},
        PlayCase{"ThrowShowsIdle", [](UnitView& v) { v.Throw(); }, AnimationType::Idle, 1.0f},
        PlayCase{"Sleep", [](UnitView& v) { v.Sleep(); }, AnimationType::Sleep, 1.0f},
        PlayCase{"Reception", [](UnitView& v) { v.Reception(); }, AnimationType::Reception, 1.0f},
        PlayCase{"ServiceSit", [](UnitView& v) { v.Service(AnimationType::Sit); },
                 AnimationType::Sit, 1.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(UnitViewTest, UpdatingTheCurrentAnimationRestartsItFromItsOffsetWithTheNewLayer) {
    view->Walk(2);
    const float offset = view->TimeValue();
    for (int i = 0; i < 30; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    // Thirty frames are half a second, so the state must have moved on clearly before the restart,
    // or the restart would prove nothing. The time is not wrapped at 1: from an offset of 0.9 it
    // has to pass 1.3.
    ASSERT_GT(animator->GetStateTime(0), offset + 0.4f);
    // Carrying nothing now, so the weight set by Walk(2) must drop to 0, while the offset is kept
    // and not drawn again.
    view->UpdateCurrentAnimation(0);
    EXPECT_EQ(Playing(), "Walk");
    EXPECT_FLOAT_EQ(animator->GetStateTime(0), offset);
    EXPECT_EQ(view->TimeValue(), offset);
    EXPECT_EQ(Carry(), 0.0f);
}

TEST_F(UnitViewTest, StartOffsetsDifferSoFiguresAreOutOfStep) {
    view->Walk(0);
    const float first = view->TimeValue();
    // Even the same view repeating the same animation takes a new offset.
    view->Walk(0);
    EXPECT_NE(view->TimeValue(), first);
}

TEST_F(UnitViewTest, PositionAndEulerAreTheFiguresWorldValues) {
    platform::GameObject* parent = scene->CreateGameObject("Floor");
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    unit->SetParent(parent);
    view->Position({1.0f, 0.0f, 2.0f});
    // The parent stands at x = 10, so world x = 1 is stored locally as 1 - 10 = -9. Without the
    // shifted parent, local and world values would agree and a mix-up would go unnoticed.
    EXPECT_EQ(unit->transform()->localPosition(), glm::vec3(-9.0f, 0.0f, 2.0f));
    EXPECT_EQ(view->Position(), glm::vec3(1.0f, 0.0f, 2.0f));
    view->Euler({0.0f, 170.0f, 0.0f});
    EXPECT_NEAR(view->Euler().y, 170.0f, 1e-3f);
}

TEST_F(UnitViewTest, HideAndUnhideSwitchTheFigureObject) {
    view->Hide();
    EXPECT_FALSE(unit->activeSelf());
    // The view sits on the object it switched off, so Unhide has to work while that object is
    // inactive.
    view->Unhide();
    EXPECT_TRUE(unit->activeSelf());
}

// Only its type information is used. It lies in nested namespaces, so its full type name is longer
// than the short one expected below.
class PlayerIdleState {};

TEST_F(UnitViewTest, ThePlayerViewShowsItsStateByShortClassName) {
    view->CurrentState(&typeid(PlayerIdleState));
    EXPECT_EQ(view->CurrentState(), "PlayerIdleState");
    // A null type means no state and must give an empty name, replacing the earlier one.
    view->CurrentState(nullptr);
    EXPECT_EQ(view->CurrentState(), "");
}

}  // namespace
}  // namespace bellhop::level
