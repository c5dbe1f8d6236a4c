/*
 * Checks how a virtual stick merges keys, a pad and a controller into one direction, and how it
 * plays that direction as a press and drag on the on-screen joystick. The direction tests need no
 * scene. The drag tests set keys, call Update with the scene's event system and read what the
 * recorder on the joystick received. A key change reaches the event system in the next Update, so
 * the checks on presses and drags come after that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "StickTestScene.h"
#include "app/frontend/VirtualStick.h"

namespace bellhop::app::testing {
namespace {

using platform::Key;

struct DirectionCase {
    bool up, down, left, right;
    glm::vec2 direction;
};

// Up and right print as "UR"; the case with no key held prints as nothing.
void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << (c.up ? "U" : "") << (c.down ? "D" : "") << (c.left ? "L" : "") << (c.right ? "R" : "");
}

class KeyDirectionTable : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(KeyDirectionTable, EightDirectionsOfUnitLength) {
    const DirectionCase& c = GetParam();
    const glm::vec2 direction = VirtualStick::KeyDirection(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(direction.x, c.direction.x, 1e-6f);
    EXPECT_NEAR(direction.y, c.direction.y, 1e-6f);
}

// One over the square root of two: with it on both axes the direction has length 1, so diagonals
// are no faster.
constexpr float kDiagonal = 0.70710678f;

// Opposite keys cancel before the length is set: up, down and right together give (1, 0), not a
// shortened or diagonal direction.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDirectionTable,
    ::testing::Values(DirectionCase{false, false, false, false, {0, 0}},
                      DirectionCase{true, false, false, false, {0, 1}},
                      DirectionCase{false, true, false, false, {0, -1}},
                      DirectionCase{false, false, true, false, {-1, 0}},
                      DirectionCase{false, false, false, true, {1, 0}},
                      DirectionCase{true, false, false, true, {kDiagonal, kDiagonal}},
                      DirectionCase{true, false, true, false, {-kDiagonal, kDiagonal}},
                      DirectionCase{false, true, true, false, {-kDiagonal, -kDiagonal}},
                      DirectionCase{false, true, false, true, {kDiagonal, -kDiagonal}},
                      DirectionCase{true, true, false, false, {0, 0}},
                      DirectionCase{true, true, false, true, {1, 0}},
                      DirectionCase{true, true, true, true, {0, 0}}));

TEST(VirtualStickKeys, ArrowsWasdAndPadSteerAlikeAndReleaseApart) {
    VirtualStick stick;
    stick.SetKey(Key::W, true);
    // Two keys for the same direction are remembered separately and do not add up: the length
    // stays 1.
    stick.SetKey(Key::UpArrow, true);
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 1));
    stick.SetKey(Key::W, false);  // the arrow still holds it
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 1));
    stick.SetKey(Key::UpArrow, false);
    stick.SetKey(Key::C, true);  // not a movement key
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 0));
    stick.SetPad(VirtualStick::Pad::Left, true);
    EXPECT_EQ(stick.Direction(), glm::vec2(-1, 0));
    // The pad still holds left, so S makes (-1, -1), which is scaled to length 1.
    stick.SetKey(Key::S, true);
    EXPECT_NEAR(stick.Direction().y, -kDiagonal, 1e-6f);
    // S and the pad are still down here; this has to drop them without their releases.
    stick.ReleaseAll();
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 0));
}

TEST(VirtualStickController, DeadZoneCutsSmallDeflectionsAndKeysWin) {
    const float deadZone = 0.25f;
    // The zone is round: (0.2, 0.1) has length 0.22, under 0.25, and gives exactly zero.
    EXPECT_EQ(VirtualStick::ApplyDeadZone({0.2f, 0.1f}, deadZone), glm::vec2(0.0f));
    // Just past the dead zone is barely tilted; full deflection is full tilt.
    const glm::vec2 half = VirtualStick::ApplyDeadZone({0.0f, 0.625f}, deadZone);
    // What lies beyond the zone is stretched to the full range: (0.625 - 0.25) / (1 - 0.25) = 0.5.
    EXPECT_NEAR(half.x, 0.0f, 1e-6f);
    EXPECT_NEAR(half.y, 0.5f, 1e-6f);
    const glm::vec2 corner = VirtualStick::ApplyDeadZone({1.0f, -1.0f}, deadZone);
    // A corner deflection is 1.41 long and is cut to 1 with its direction kept.
    EXPECT_NEAR(glm::length(corner), 1.0f, 1e-5f);
    EXPECT_NEAR(corner.x, kDiagonal, 1e-5f);

    VirtualStick stick;
    stick.SetStick({0.0f, -1.0f});
    EXPECT_NEAR(stick.Direction().y, -1.0f, 1e-6f);
    stick.SetKey(Key::D, true);
    // The key replaces the controller's (0, -1) entirely; a blend would be diagonal.
    EXPECT_EQ(stick.Direction(), glm::vec2(1, 0));
}

class VirtualStickDrag : public ::testing::Test, public StickTestScene {
protected:
    VirtualStick stick;
    // The middle of the joystick's area, which spans (0, 0) to (1280, 360); the press lands here
    // while nothing covers it.
    const glm::vec2 centre{640.0f, 180.0f};
};

TEST_F(VirtualStickDrag, HoldingWDragsTheJoystickUpByItsRadius) {
    stick.SetKey(Key::W, true);
    stick.Update(events);
    ASSERT_EQ(recorder->downs.size(), 1u);
    EXPECT_EQ(recorder->downs[0], centre);
    EXPECT_EQ(recorder->pointerIds[0], VirtualStick::kPointerId);
    EXPECT_EQ(recorder->beginDrags, 1);
    ASSERT_EQ(recorder->drags.size(), 1u);
    EXPECT_EQ(recorder->drags[0], centre + glm::vec2(0.0f, 60.0f));

    // Held still: nothing new. Turning: the drag follows; the press stays.
    stick.Update(events);
    EXPECT_EQ(recorder->drags.size(), 1u);
    stick.SetKey(Key::D, true);
    stick.Update(events);
    ASSERT_EQ(recorder->drags.size(), 2u);
    // The drag is measured from the press, not from the previous drag: 640 + 60 * 0.707 is about
    // 682.4.
    EXPECT_NEAR(recorder->drags[1].x, centre.x + 60.0f * kDiagonal, 1e-3f);
    EXPECT_NEAR(recorder->drags[1].y, centre.y + 60.0f * kDiagonal, 1e-3f);
    EXPECT_EQ(recorder->downs.size(), 1u);

    stick.SetKey(Key::W, false);
    stick.SetKey(Key::D, false);
    // Both releases fall before this Update, so it sees no direction and lifts the pointer once.
    stick.Update(events);
    EXPECT_EQ(recorder->ups.size(), 1u);
    EXPECT_EQ(recorder->endDrags, 1);
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_FALSE(events.IsPointerDown(VirtualStick::kPointerId));
    EXPECT_EQ(clicks, 0);
}

TEST_F(VirtualStickDrag, PressesBesideWhatCoversTheCentre) {
    // A panel over the middle of the joystick's area.
    Box(canvas->gameObject(), "Banner", {540, 80, 200, 200})->AddComponent<platform::Image>();
    stick.SetKey(Key::A, true);
    stick.Update(events);
    ASSERT_EQ(recorder->downs.size(), 1u);
    // The banner spans 540 to 740 by 80 to 280 and so hides the centre. The exact spot is left
    // open; it only has to lie in the area and off the banner, and the drag still runs 60 from
    // there.
    const glm::vec2 press = recorder->downs[0];
    EXPECT_FALSE(platform::Rect({540, 80, 200, 200}).Contains(press));
    EXPECT_TRUE(platform::Rect({0, 0, 1280, 360}).Contains(press));
    ASSERT_EQ(recorder->drags.size(), 1u);
    EXPECT_EQ(recorder->drags[0], press + glm::vec2(-60.0f, 0.0f));
}

TEST_F(VirtualStickDrag, PressesNothingWithoutAnActiveJoystick) {
    joystick->SetActive(false);
    stick.SetKey(Key::S, true);
    stick.Update(events);
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_FALSE(events.IsPointerDown(VirtualStick::kPointerId));

    // The joystick comes back while the key is still held: the press follows.
    joystick->SetActive(true);
    stick.Update(events);
    EXPECT_TRUE(stick.IsPressed());
    ASSERT_EQ(recorder->drags.size(), 1u);
    EXPECT_EQ(recorder->drags[0], centre + glm::vec2(0.0f, -60.0f));
}

TEST_F(VirtualStickDrag, ACancelledPressIsPressedAgainWhileTheKeyIsHeld) {
    stick.SetKey(Key::W, true);
    stick.Update(events);
    events.CancelAll();  // focus lost, say, with the key's release never heard
    EXPECT_EQ(recorder->ups.size(), 1u);
    // W is still held, so the stick must notice that its pointer is no longer down and press anew,
    // not rely on its earlier press.
    stick.Update(events);
    EXPECT_EQ(recorder->downs.size(), 2u);
    EXPECT_TRUE(events.IsPointerDown(VirtualStick::kPointerId));
}

TEST_F(VirtualStickDrag, FindsTheJoystickByItsNameUnderAnyCanvas) {
    VirtualStick named(VirtualStick::Settings{"Stick", 60.0f, 0.25f});
    EXPECT_EQ(named.FindJoystick(), nullptr);
    joystick->SetName("Stick");
    // The same object is found after a rename, so an earlier failed search must not be remembered.
    // The default stick then finds nothing, as its own name no longer matches.
    EXPECT_EQ(named.FindJoystick(), joystick);
    EXPECT_EQ(stick.FindJoystick(), nullptr);
}

}  // namespace
}  // namespace bellhop::app::testing
