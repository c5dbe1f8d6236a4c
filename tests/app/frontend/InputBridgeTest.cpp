/*
 * Feeds hand-made SDL mouse, finger and key events to the input bridge and checks what comes out
 * at the far end: clicks on a button, positions written down by the joystick recorder, and key
 * states in Input. Pointer events take effect as soon as they are handled, while held movement
 * keys reach the joystick through Update. Window coordinates run down from the top and UI
 * coordinates up from the bottom, so an expected height is 720 minus the event's.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "StickTestScene.h"
#include "app/frontend/InputBridge.h"
#include "platform/input/Input.h"

namespace bellhop::app::testing {
namespace {

using platform::Input;
using platform::Key;

// Events as SDL delivers them, fed straight to the bridge: no window needed.
class InputBridgeTest : public ::testing::Test, public StickTestScene {
protected:
    // Input holds static state that outlives a test, so it is cleared on both sides: a key left
    // down here would show up in the next test.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        // Motion and button events live in different members of the SDL_Event union, so each type
        // must fill its own.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        bridge.HandleEvent(event, space);
    }
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        // Finger positions are fractions of the window from its top-left corner, not pixels:
        // (0.25, 0.75) is 320 across and 540 down, so 180 from the bottom.
        event.tfinger.x = x;
        event.tfinger.y = y;
        bridge.HandleEvent(event, space);
    }
    void KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.repeat = repeat ? 1 : 0;
        bridge.HandleEvent(event, space);
    }

    InputBridge bridge;
    UiSpace space{kScreen, kScreen};
};

TEST_F(InputBridgeTest, AMouseClickOnAButtonFiresItWithYFlipped) {
    // The button spans y 500..600 from the bottom: 120..220 from the top.
    Mouse(SDL_MOUSEBUTTONDOWN, 1100, 170);
    Mouse(SDL_MOUSEBUTTONUP, 1100, 170);
    EXPECT_EQ(clicks, 1);

    // The same spot measured from the bottom is below the button.
    Mouse(SDL_MOUSEBUTTONDOWN, 1100, 720 - 170);
    Mouse(SDL_MOUSEBUTTONUP, 1100, 720 - 170);
    EXPECT_EQ(clicks, 1);
    // Other buttons do not click.
    Mouse(SDL_MOUSEBUTTONDOWN, 1100, 170, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONUP, 1100, 170, SDL_BUTTON_RIGHT);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputBridgeTest, MouseDragsReachTheJoystickWhileTheButtonIsHeld) {
    Mouse(SDL_MOUSEMOTION, 600, 500);  // hovering: nothing
    Mouse(SDL_MOUSEBUTTONDOWN, 600, 500);
    Mouse(SDL_MOUSEMOTION, 650, 460);
    Mouse(SDL_MOUSEBUTTONUP, 650, 460);
    // The button is up again, so this move adds no second drag.
    Mouse(SDL_MOUSEMOTION, 700, 400);
    ASSERT_EQ(recorder->downs.size(), 1u);
    EXPECT_EQ(recorder->downs[0], glm::vec2(600, 220));
    EXPECT_EQ(recorder->pointerIds[0], InputBridge::kMousePointerId);
    ASSERT_EQ(recorder->drags.size(), 1u);
    EXPECT_EQ(recorder->drags[0], glm::vec2(650, 260));
    EXPECT_EQ(recorder->ups.size(), 1u);
}

TEST_F(InputBridgeTest, EachFingerIsAPointerOfItsOwn) {
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);  // (320, 180) on the joystick
    // 0.86 x 1280 is about 1101 across and 0.75 x 720 = 540 up, inside the button's 1000..1200 by
    // 500..600.
    Finger(SDL_FINGERDOWN, 78, 0.86f, 0.25f);  // on the button
    EXPECT_EQ(bridge.TouchCount(), 2);
    Finger(SDL_FINGERUP, 78, 0.86f, 0.25f);
    EXPECT_EQ(clicks, 1);
    Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f);
    ASSERT_EQ(recorder->downs.size(), 1u);
    EXPECT_EQ(recorder->downs[0], glm::vec2(320, 180));
    EXPECT_NE(recorder->pointerIds[0], InputBridge::kMousePointerId);
    ASSERT_EQ(recorder->drags.size(), 1u);
    EXPECT_EQ(recorder->drags[0], glm::vec2(320, 360));
    Finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
    EXPECT_EQ(bridge.TouchCount(), 0);
    EXPECT_EQ(recorder->ups.size(), 1u);
}

TEST_F(InputBridgeTest, GameKeysReachInputAndMovementKeysTheStick) {
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q);  // not a game key
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::W));
    bridge.Update();
    ASSERT_EQ(recorder->drags.size(), 1u);
    // The joystick's area has its centre at (640, 180), so holding W puts the drag 60 units
    // straight above it.
    EXPECT_EQ(recorder->drags.back(), glm::vec2(640, 240));
    EXPECT_EQ(recorder->pointerIds.back(), VirtualStick::kPointerId);

    // Ends the frame of the first press; until then GetKeyDown would still report it and hide what
    // the repeat does.
    Input::EndFrame();
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true);  // auto-repeat: not a new press
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_W);
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    bridge.Update();
    EXPECT_EQ(recorder->ups.size(), 1u);
}

TEST_F(InputBridgeTest, LosingFocusLetsGoOfKeysPointersAndTheStick) {
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    bridge.Update();
    Mouse(SDL_MOUSEBUTTONDOWN, 1100, 170);
    ASSERT_TRUE(events.IsPointerDown(InputBridge::kMousePointerId));
    ASSERT_TRUE(events.IsPointerDown(VirtualStick::kPointerId));

    bridge.FocusLost();
    EXPECT_FALSE(Input::GetKey(Key::LeftArrow));
    EXPECT_FALSE(events.IsPointerDown(InputBridge::kMousePointerId));
    EXPECT_FALSE(events.IsPointerDown(VirtualStick::kPointerId));
    EXPECT_FALSE(bridge.IsMouseDown());
    // The button heard no click, and the stick stays released.
    Mouse(SDL_MOUSEBUTTONUP, 1100, 170);
    EXPECT_EQ(clicks, 0);
    bridge.Update();
    // The one press is the stick's own from before the focus was lost: the key was let go with the
    // rest, so Update does not press again.
    EXPECT_EQ(recorder->downs.size(), 1u);
}

TEST_F(InputBridgeTest, DeveloperWidgetsKeepPressesButNeverReleases) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 1100;
    down.button.y = 170;
    bridge.HandleEvent(down, space, /*uiWantsPointer=*/true, false);
    EXPECT_FALSE(events.IsPointerDown(InputBridge::kMousePointerId));

    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D);
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.scancode = SDL_SCANCODE_D;
    // The widgets claim the keyboard, yet the release goes through; held back, it would leave D
    // down.
    bridge.HandleEvent(up, space, false, /*uiWantsKeyboard=*/true);
    EXPECT_FALSE(Input::GetKey(Key::D));
}

}  // namespace
}  // namespace bellhop::app::testing
