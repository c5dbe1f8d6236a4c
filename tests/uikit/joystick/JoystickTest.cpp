/*
 * Checks the on-screen joystick: a press sets its centre, a drag gives a direction of at most
 * length one, and a release clears everything. The first group calls the stick's pointer methods
 * directly on a bare object without widgets, which isolates the arithmetic, the fade and the
 * visibility setting. The second group puts it on a canvas and sends pointer events through the
 * event system, so hit areas, finger ids and widget positions take part. The fade needs world
 * frames to advance, while direction and input state change at once with the pointer call.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "FrameStep.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::ui {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    // The stick is added before the scene goes live, so it wakes inside MakeLive and is ready when
    // a test body starts.
    JoystickTest() {
        platform::Scene* scene = world.CreateScene("Gameplay", 1);
        stick = scene->CreateGameObject("Joystick")->AddComponent<Joystick>();
        scene->MakeLive();
    }

    void Frames(int count, float deltaTime = kFrame) {
        for (int i = 0; i < count; ++i) {
            world.Frame(deltaTime);
        }
    }

    platform::World world;
    // Owned by its game object in the world; the fixture only borrows it.
    Joystick* stick = nullptr;
};

struct DragCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Finger movement in pixels from the press point; direction is what the stick should report
    // for it.
    glm::vec2 offset;
    glm::vec2 direction;
};

class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDragTest, GivesPixelsOverTheRadiusClampedToLengthOne) {
    const DragCase& c = GetParam();
    const glm::vec2 press{400.0f, 250.0f};
    // The press point is arbitrary. Since every drag is measured from it, only the offset may
    // influence the result.
    stick->OnPointerDown(press);
    stick->OnDrag(press + c.offset);

    EXPECT_TRUE(stick->HasInput());
    EXPECT_NEAR(stick->Horizontal(), c.direction.x, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), c.direction.y, 1e-5f);
    EXPECT_NEAR(stick->InputDirection().x, c.direction.x, 1e-5f);
    EXPECT_NEAR(stick->InputDirection().y, c.direction.y, 1e-5f);
    // The small allowance covers rounding when a long drag is scaled back to length one.
    EXPECT_LE(glm::length(stick->InputDirection()), 1.0f + 1e-6f);
    // The knob shows the same vector, in pixels.
    EXPECT_NEAR(stick->HandlePosition().x, c.direction.x * Joystick::_maxRadius, 1e-3f);
    EXPECT_NEAR(stick->HandlePosition().y, c.direction.y * Joystick::_maxRadius, 1e-3f);
}

// The radius is 60 pixels. Inside it the offset is divided by 60, so (24, -18) gives (0.4, -0.3).
// Beyond it the offset is divided by its own length: (-90, -120) is 150 long and gives (-0.6,
// -0.8). There is no dead zone, so 0.6 pixels still count as 0.01, and a press without movement is
// input with a zero direction.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDragTest,
    ::testing::Values(DragCase{"HalfRight", {30.0f, 0.0f}, {0.5f, 0.0f}},
                      DragCase{"FarUpStopsAtTheRim", {0.0f, 120.0f}, {0.0f, 1.0f}},
                      DragCase{"ExactlyOnTheRim", {-60.0f, 0.0f}, {-1.0f, 0.0f}},
                      DragCase{"FarDiagonalKeepsItsDirection", {-90.0f, -120.0f}, {-0.6f, -0.8f}},
                      DragCase{"InsideTheRimKeepsItsLength", {24.0f, -18.0f}, {0.4f, -0.3f}},
                      DragCase{"TinyMoveIsNotFiltered", {0.6f, 0.0f}, {0.01f, 0.0f}},
                      DragCase{"NoMoveIsInputWithoutDirection", {0.0f, 0.0f}, {0.0f, 0.0f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(JoystickTest, PressCentresTheStickUnderTheFingerAndReleaseResetsEverything) {
    stick->OnPointerDown({100.0f, 80.0f});
    EXPECT_EQ(stick->Center(), glm::vec2(100.0f, 80.0f));
    EXPECT_TRUE(stick->HasInput());
    stick->OnDrag({160.0f, 80.0f});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);

    // A second press elsewhere re-centres: the same finger offset reads the same.
    stick->OnPointerUp({160.0f, 80.0f});
    // Release clears input, direction and knob at once. Only the alpha takes time, which is why
    // the target alpha is checked here and not the drawn one.
    EXPECT_FALSE(stick->HasInput());
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
    EXPECT_EQ(stick->InputDirection(), glm::vec2(0.0f));
    EXPECT_EQ(stick->HandlePosition(), glm::vec2(0.0f));
    EXPECT_EQ(stick->TargetAlpha(), 0.0f);

    stick->OnPointerDown({500.0f, 300.0f});
    stick->OnDrag({500.0f, 330.0f});
    // Measured from the new centre, 30 pixels up is half the radius; measured from the old one it
    // would have been far outside the rim.
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
}

// The alpha moves 4 per second towards its target: 0.125 s gives 0.5 and another 0.1 s gives 0.9.
// The next 0.1 s would reach 1.3 and is held at 1. On the way out 0.05 s takes off 0.2, and the
// remaining 0.3 s is more than enough to end at exactly 0.
TEST_F(JoystickTest, FadesInWithinAQuarterSecondAndOutAfterRelease) {
    EXPECT_EQ(stick->CanvasAlpha(), 0.0f) << "hidden when it wakes";
    stick->OnPointerDown({10.0f, 10.0f});
    EXPECT_EQ(stick->TargetAlpha(), 1.0f);
    Frames(1, 0.125f);
    EXPECT_NEAR(stick->CanvasAlpha(), 0.5f, 1e-6f);
    Frames(1, 0.1f);
    EXPECT_NEAR(stick->CanvasAlpha(), 0.9f, 1e-6f);
    Frames(1, 0.1f);
    EXPECT_EQ(stick->CanvasAlpha(), 1.0f) << "stops at the target, no overshoot";

    stick->OnPointerUp({10.0f, 10.0f});
    Frames(1, 0.05f);
    EXPECT_NEAR(stick->CanvasAlpha(), 0.8f, 1e-6f);
    Frames(3, 0.1f);
    EXPECT_EQ(stick->CanvasAlpha(), 0.0f);
}

TEST_F(JoystickTest, WithVisibilityOffItSteersButStaysTransparent) {
    // Visibility only governs drawing. Input and direction must keep working for players who hide
    // the stick.
    stick->Visibility(false);
    stick->OnPointerDown({200.0f, 200.0f});
    stick->OnDrag({230.0f, 200.0f});
    Frames(30);
    EXPECT_TRUE(stick->HasInput());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_EQ(stick->TargetAlpha(), 0.0f);
    EXPECT_EQ(stick->CanvasAlpha(), 0.0f);
}

TEST_F(JoystickTest, VisibilityTakesEffectAtTheNextPress) {
    stick->OnPointerDown({200.0f, 200.0f});
    // The setting is read when a press begins, so changing it in the middle leaves the current
    // target alpha alone.
    stick->Visibility(false);
    Frames(30);
    EXPECT_EQ(stick->CanvasAlpha(), 1.0f) << "the press already under way stays drawn";
    stick->OnPointerUp({200.0f, 200.0f});
    stick->OnPointerDown({200.0f, 200.0f});
    EXPECT_EQ(stick->TargetAlpha(), 0.0f);
    stick->OnPointerUp({200.0f, 200.0f});
    stick->Visibility(true);
    stick->OnPointerDown({200.0f, 200.0f});
    EXPECT_EQ(stick->TargetAlpha(), 1.0f);
}

TEST_F(JoystickTest, AVisibilitySetBeforeTheStickFirstWakesHolds) {
    platform::Scene* later = world.CreateScene("Hud", 3);
    platform::GameObject* object = later->CreateGameObject("Joystick");
    // Inactive before the component is added, so going live does not wake the stick and its first
    // wake comes with the activation below.
    object->SetActive(false);
    Joystick* hidden = object->AddComponent<Joystick>();
    later->MakeLive();
    hidden->Visibility(false);  // the saved setting, before play activates the stick
    object->SetActive(true);
    // Waking must not put the flag back to its default, or the setting applied earlier would be
    // lost.
    EXPECT_FALSE(hidden->IsVisible());
    hidden->OnPointerDown({10.0f, 10.0f});
    EXPECT_EQ(hidden->TargetAlpha(), 0.0f);
}

TEST_F(JoystickTest, FirstTouchIsRaisedOnceBeforeTheFirstDirection) {
    int touches = 0;
    // Starts as true, so the check at the end passes only if the listener really ran and saw no
    // input.
    bool hadInputWhenRaised = true;
    struct Listener {
        int* touches;
        bool* hadInput;
        Joystick* stick;
        void OnTouch() {
            ++*touches;
            *hadInput = stick->HasInput();
        }
    } listener{&touches, &hadInputWhenRaised, stick};
    stick->ON_FIRST_TOUCH().Add(&listener, &Listener::OnTouch);

    stick->OnPointerDown({1.0f, 1.0f});
    stick->OnPointerUp({1.0f, 1.0f});
    stick->OnPointerDown({1.0f, 1.0f});
    // After two presses the event is also requested directly; the count still has to stay at one.
    stick->FireFirstTouch();
    EXPECT_EQ(touches, 1);
    EXPECT_FALSE(hadInputWhenRaised) << "raised during the press, before input is reported";
    // The listener is a local object while the stick lives on in the fixture, so it is taken off
    // before it goes out of scope.
    stick->ON_FIRST_TOUCH().Remove(&listener, &Listener::OnTouch);
}

// The stick as the game view holds it: a screen-wide area that catches
// presses, with the base and the knob inside, under a fading group.
class JoystickOnCanvasTest : public platform::testing::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        platform::GameObject* area = Panel(canvasObject, "Joystick", {0.0f, 0.0f, 1080.0f, 900.0f});
        group = area->AddComponent<platform::CanvasGroup>();
        background = Box(area, "Base", {0.0f, 0.0f, 160.0f, 160.0f})
                         ->GetComponent<platform::RectTransform>();
        // With the pivot in the middle, the base's position is its centre, which is the point that
        // has to land under the finger.
        background->pivot = glm::vec2(0.5f);
        platform::GameObject* knob = background->gameObject()->CreateChild("Knob");
        // As a child of the base, the knob has an anchored position that is its offset from the
        // base, directly comparable with the drag in pixels.
        handle = knob->AddComponent<platform::RectTransform>();
        stick = area->AddComponent<Joystick>();
        stick->SetWidgets(background, handle, group);
    }

    platform::EventSystem events;
    platform::CanvasGroup* group = nullptr;
    platform::RectTransform* background = nullptr;
    platform::RectTransform* handle = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickOnCanvasTest, PointerEventsPutTheBaseUnderTheFingerAndMoveTheKnob) {
    EXPECT_EQ(group->alpha, 0.0f);
    events.PointerDown({500.0f, 400.0f});
    EXPECT_TRUE(stick->HasInput());
    // The whole area catches the press, so the base moves to the finger from wherever it was.
    EXPECT_EQ(background->position(), glm::vec2(500.0f, 400.0f));

    events.PointerMove({530.0f, 400.0f});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_EQ(handle->anchoredPosition, glm::vec2(30.0f, 0.0f));
    events.PointerMove({500.0f, 520.0f});
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
    // The finger is 120 pixels above the centre, but the knob stops at the radius of 60.
    EXPECT_NEAR(handle->anchoredPosition.y, 60.0f, 1e-4f);

    world.Frame(0.125f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-6f);

    events.PointerUp({500.0f, 520.0f});
    EXPECT_FALSE(stick->HasInput());
    EXPECT_EQ(stick->Vertical(), 0.0f);
    EXPECT_EQ(handle->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(JoystickOnCanvasTest, ASecondFingerNeitherMovesNorReleasesTheStick) {
    // The second argument is the finger's id. The stick belongs to the finger that pressed first
    // until that finger lifts.
    events.PointerDown({500.0f, 400.0f}, 0);
    events.PointerMove({530.0f, 400.0f}, 0);
    ASSERT_FLOAT_EQ(stick->Horizontal(), 0.5f);

    // A second finger lands on the stick's area, drags and lifts.
    events.PointerDown({200.0f, 700.0f}, 1);
    // Were this finger obeyed, its 120 pixels upwards would push the vertical value to 1.
    events.PointerMove({200.0f, 820.0f}, 1);
    EXPECT_EQ(background->position(), glm::vec2(500.0f, 400.0f));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    // A lift by a finger that does not hold the stick must leave the input and the last direction
    // as they were.
    events.PointerUp({200.0f, 820.0f}, 1);
    EXPECT_TRUE(stick->HasInput());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);

    // The first finger still steers, and its lift lets go.
    events.PointerMove({500.0f, 460.0f}, 0);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
    events.PointerUp({500.0f, 460.0f}, 0);
    EXPECT_FALSE(stick->HasInput());

    // Then any finger may take it.
    events.PointerDown({300.0f, 300.0f}, 1);
    // After the holding finger has lifted, a press with the other id is accepted and centres the
    // base anew.
    EXPECT_EQ(background->position(), glm::vec2(300.0f, 300.0f));
}

}  // namespace
}  // namespace bellhop::ui
