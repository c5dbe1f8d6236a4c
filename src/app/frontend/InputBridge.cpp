/*
 * Translates SDL events into pointer calls on the current event system, key presses on
 * platform::Input, and the state of the virtual stick. HandleEvent sorts each event and remembers
 * which mouse and finger presses were passed on, so that moves and releases go out only for those.
 * Controller events take a path of their own, which feeds the stick and the Escape key. Update
 * must run after a frame's events, because the handlers only record the stick's state and Update
 * applies it to the event system. FocusLost ends every press at once.
 */
#include "app/frontend/InputBridge.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "app/frontend/KeyMapping.h"
#include "platform/LogSink.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace bellhop::app {

namespace {

// SDL's raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and needs
// the clamp.
float AxisValue(int raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

InputBridge::~InputBridge() {
    CloseControllers();
}

void InputBridge::CloseControllers() {
    for (SDL_GameController* controller : _controllers) {
        SDL_GameControllerClose(controller);
    }
    _controllers.clear();
}

int InputBridge::TouchCount() const {
    return static_cast<int>(std::count(_touching.begin(), _touching.end(), true));
}

// Without a current event system the call is dropped, but the caller's own record of the press
// still changes, so the matching release is handled as usual.
void InputBridge::PointerDown(glm::vec2 point, int pointerId) {
    if (platform::EventSystem* events = platform::EventSystem::current()) {
        events->PointerDown(point, pointerId);
    }
}

void InputBridge::PointerMove(glm::vec2 point, int pointerId) {
    if (platform::EventSystem* events = platform::EventSystem::current()) {
        events->PointerMove(point, pointerId);
    }
}

void InputBridge::PointerUp(glm::vec2 point, int pointerId) {
    if (platform::EventSystem* events = platform::EventSystem::current()) {
        events->PointerUp(point, pointerId);
    }
}

// Finds the pointer id a finger already holds or, with add, gives it the lowest free slot. Slots
// are reused: with fingers on pointers 1 and 2, lifting the first frees id 1 for the next finger.
// Held fingers are searched first, so a repeated press keeps its id. Returns -1 for an unknown
// finger without add, or when all slots are taken.
int InputBridge::TouchPointer(int64_t finger, bool add) {
    for (size_t slot = 0; slot < kMaxTouches; ++slot) {
        if (_touching[slot] && _fingers[slot] == finger) {
            return kFirstTouchPointerId + static_cast<int>(slot);
        }
    }
    if (!add) {
        return -1;
    }
    for (size_t slot = 0; slot < kMaxTouches; ++slot) {
        if (!_touching[slot]) {
            _touching[slot] = true;
            _fingers[slot] = finger;
            return kFirstTouchPointerId + static_cast<int>(slot);
        }
    }
    return -1;  // more fingers than the game follows
}

void InputBridge::ReleaseTouch(int64_t finger) {
    for (size_t slot = 0; slot < kMaxTouches; ++slot) {
        if (_touching[slot] && _fingers[slot] == finger) {
            _touching[slot] = false;
        }
    }
}

void InputBridge::HandleEvent(const SDL_Event& event, const UiSpace& space, bool uiWantsPointer,
                              bool uiWantsKeyboard) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events too; their mouse copies are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                uiWantsPointer) {
                break;
            }
            // Set only for presses that are passed on, so a press a widget took causes no moves or
            // release later.
            _mouseDown = true;
            PointerDown(space.FromWindow({static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y)}),
                        kMousePointerId);
            break;
        case SDL_MOUSEMOTION:
            // Moves go out only while the button is held. uiWantsPointer is not asked here, so a
            // drag begun in the game carries on over a widget.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) {
                break;
            }
            PointerMove(space.FromWindow({static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y)}),
                        kMousePointerId);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown) {
                break;
            }
            _mouseDown = false;
            PointerUp(space.FromWindow(
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}),
                      kMousePointerId);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;  // the mouse, already heard as the mouse
            }
            // SDL gives finger positions as fractions of the window, unlike the mouse's window
            // coordinates.
            const glm::vec2 point = space.FromNormalised({event.tfinger.x, event.tfinger.y});
            if (event.type == SDL_FINGERDOWN) {
                if (uiWantsPointer) {
                    break;
                }
                const int id = TouchPointer(event.tfinger.fingerId, true);
                if (id >= 0) {
                    PointerDown(point, id);
                }
            } else if (event.type == SDL_FINGERMOTION) {
                // A finger whose press was not taken has no slot, so its moves, and below its
                // release, are dropped.
                const int id = TouchPointer(event.tfinger.fingerId, false);
                if (id >= 0) {
                    PointerMove(point, id);
                }
            } else {
                // The id has to be read before ReleaseTouch, which frees the slot it is derived
                // from.
                const int id = TouchPointer(event.tfinger.fingerId, false);
                if (id >= 0) {
                    ReleaseTouch(event.tfinger.fingerId);
                    PointerUp(point, id);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::optional<platform::Key> key =
                KeyMapping::FromScancode(event.key.keysym.scancode);
            if (!key) {
                break;
            }
            const bool down = event.type == SDL_KEYDOWN;
            // Only presses are held back. A key pressed before a widget took the keyboard must
            // still be released, or it would stay held in Input and on the stick.
            if (down && uiWantsKeyboard) {
                break;
            }
            if (down) {
                platform::Input::Press(*key);
            } else {
                platform::Input::Release(*key);
            }
            _stick.SetKey(*key, down);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleController(event);
            break;
        default:
            break;
    }
}

void InputBridge::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index; in the removal event it is an instance id,
            // which is why removal compares instance ids.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                _controllers.push_back(controller);
            } else {
                platform::LogSink::Write(
                    platform::LogLevel::Warning,
                    std::string("game controller not opened: ") + SDL_GetError());
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The controller is closed inside the predicate, as erasing only drops the pointer
            // from the list.
            std::erase_if(_controllers, [&](SDL_GameController* controller) {
                SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
                if (SDL_JoystickInstanceID(joystick) != event.cdevice.which) {
                    return false;
                }
                SDL_GameControllerClose(controller);
                return true;
            });
            // One pair of axis values serves all open controllers, so removing one centres the
            // stick. Otherwise its last tilt would go on steering.
            _axisX = _axisY = 0;
            _stick.SetStick(glm::vec2(0.0f));
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Each event carries a single axis, so the other keeps its last value. Raw x 0 with
            // raw y -32767 becomes (0, 1), fully up.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                _axisX = event.caxis.value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                _axisY = event.caxis.value;
            } else {
                break;
            }
            // SDL's y grows downwards; the stick's up is screen up.
            _stick.SetStick({AxisValue(_axisX), -AxisValue(_axisY)});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    _stick.SetPad(VirtualStick::Pad::Up, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    _stick.SetPad(VirtualStick::Pad::Down, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    _stick.SetPad(VirtualStick::Pad::Left, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    _stick.SetPad(VirtualStick::Pad::Right, down);
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                case SDL_CONTROLLER_BUTTON_B:
                    // The way back out of a screen, like Escape.
                    if (down) {
                        platform::Input::Press(platform::Key::Escape);
                    } else {
                        platform::Input::Release(platform::Key::Escape);
                    }
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

// Releases may go to another window once focus is gone, so everything is let go here. Clearing
// _mouseDown and the touch slots also makes HandleEvent ignore later moves and releases of those
// presses, so a cancelled pointer is not ended twice. Controllers stay open.
void InputBridge::FocusLost() {
    platform::Input::ReleaseAll();
    if (platform::EventSystem* events = platform::EventSystem::current()) {
        events->CancelAll();
    }
    _mouseDown = false;
    _touching.fill(false);
    _stick.ReleaseAll();
    _axisX = _axisY = 0;
}

// With no current event system the stick is not advanced; the keys, pad and axes recorded so far
// wait for a later call.
void InputBridge::Update() {
    if (platform::EventSystem* events = platform::EventSystem::current()) {
        _stick.Update(*events);
    }
}

}  // namespace bellhop::app
