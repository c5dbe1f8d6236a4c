/*
 * Keeps one shared record per key: whether it is held, plus edge flags for going down and up.
 * Press and Release set the flags, the getters read them, and EndFrame must run once per frame or
 * an edge would be reported again.
 */
#include "platform/input/Input.h"

#include <array>
#include <cstddef>

namespace bellhop::platform {

struct Input::KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

Input::KeyState& Input::State(Key key) {
    static std::array<KeyState, KeyCount> keys{};
    return keys[static_cast<size_t>(key)];
}

bool Input::GetKey(Key key) {
    return State(key).held;
}

bool Input::GetKeyDown(Key key) {
    return State(key).down;
}

bool Input::GetKeyUp(Key key) {
    return State(key).up;
}

void Input::Press(Key key) {
    KeyState& state = State(key);
    if (state.held) {
        return;
    }
    state.held = true;
    state.down = true;
}

void Input::Release(Key key) {
    KeyState& state = State(key);
    if (!state.held) {
        return;
    }
    state.held = false;
    state.up = true;
}

void Input::ReleaseAll() {
    for (int32_t i = 0; i < KeyCount; ++i) {
        // Release ignores keys that are not held, so those get no up flag.
        Release(static_cast<Key>(i));
    }
}

void Input::EndFrame() {
    for (int32_t i = 0; i < KeyCount; ++i) {
        KeyState& state = State(static_cast<Key>(i));
        // The held flag stays, so a key kept down still reads as held next frame.
        state.down = false;
        state.up = false;
    }
}

void Input::Reset() {
    for (int32_t i = 0; i < KeyCount; ++i) {
        State(static_cast<Key>(i)) = {};
    }
}

}  // namespace bellhop::platform
