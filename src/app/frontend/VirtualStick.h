#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"

namespace bellhop::platform {
class Canvas;
class EventSystem;
class GameObject;
}  // namespace bellhop::platform

namespace bellhop::app {

// Steers the on-screen joystick from the keyboard (W/A/S/D, the arrows) and
// a game controller (left stick, D-pad) the way a finger would: a pointer of
// its own presses the joystick's area and drags from there towards the
// direction held, `Radius` pixels out, and lets go when nothing is held.
// Everything goes through the event system, so the joystick cannot tell it
// from a touch.
//
// The joystick's area is the first active object named `JoystickName` under
// an enabled screen-space canvas (canvases in drawing order, each searched
// depth-first). The press lands on the centre of its rectangle, or, when
// something else covers the centre, on the point of the rectangle nearest
// the centre where a raycast reaches the joystick or a child of it. With no
// such object or point, nothing is pressed.
class VirtualStick {
public:
    // The pointer id of the stick's presses (mouse 0, touches 1 and up).
    static constexpr int kPointerId = 100;

    struct Settings {
        std::string JoystickName = "Joystick";
        // Screen pixels from the press point at full tilt (the joystick's own radius).
        float Radius = 60.0f;
        // Controller stick deflections below this (0..1) count as centred.
        float DeadZone = 0.25f;
    };

    VirtualStick() = default;
    explicit VirtualStick(Settings settings) : _settings(std::move(settings)) {}

    const Settings& settings() const { return _settings; }

    // Keyboard movement keys; other keys are ignored.
    void SetKey(platform::Key key, bool held);
    // Controller D-pad.
    enum class Pad { Up, Down, Left, Right };
    void SetPad(Pad pad, bool held);
    // Controller left stick, each axis -1..1 with y up.
    void SetStick(glm::vec2 deflection) { _stick = deflection; }
    // Forgets everything held (focus lost). The pointer itself is cancelled
    // by the event system; the next Update sees that.
    void ReleaseAll();

    // The direction held: keys and D-pad first (eight directions, unit
    // length), else the controller stick past its dead zone (length up to 1).
    glm::vec2 Direction() const;
    // Presses, drags or releases the stick's pointer to match the direction.
    void Update(platform::EventSystem& events);

    bool IsPressed() const { return _pressed; }
    glm::vec2 PressPoint() const { return _centre; }

    // The eight directions of four held keys; opposite keys cancel.
    static glm::vec2 KeyDirection(bool up, bool down, bool left, bool right);
    // A stick deflection with the dead zone cut out and the rest stretched
    // back to 0..1, capped at length 1.
    static glm::vec2 ApplyDeadZone(glm::vec2 deflection, float deadZone);
    // The joystick's area object now, or nullptr.
    platform::GameObject* FindJoystick();
    static std::optional<glm::vec2> FindPressPoint(platform::EventSystem& events,
                                                   const platform::GameObject& joystick);

private:
    Settings _settings;
    // Held keys, and the D-pad by Pad: kept apart so that letting go of one
    // way of steering does not release another (W and the up arrow).
    bool _keys[platform::KeyCount] = {};
    bool _pad[4] = {};
    glm::vec2 _stick{0.0f};
    std::vector<platform::Canvas*> _canvases;  // scratch of FindJoystick

    bool _pressed = false;
    glm::vec2 _centre{0.0f};
    glm::vec2 _position{0.0f};
};

}  // namespace bellhop::app
