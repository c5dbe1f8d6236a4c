#pragma once

#include "platform/input/Key.h"

namespace bellhop::platform {

// Keyboard state as the game reads it during a frame. The front end (or a
// test) feeds presses and releases before the frame and calls EndFrame after
// it, so a press is "down" for exactly the one frame that follows it.
class Input {
public:
    // True while the key is held.
    static bool GetKey(Key key);
    // True during the frame after the key was pressed.
    static bool GetKeyDown(Key key);
    // True during the frame after the key was released.
    static bool GetKeyUp(Key key);

    // Front end: a key went down / up. A press of a held key (auto-repeat) is
    // not a new press. A press and release fed before the same frame give
    // both flags in that frame, with the key no longer held.
    static void Press(Key key);
    static void Release(Key key);
    // Front end: the window lost focus; every held key counts as released.
    static void ReleaseAll();

    // Front end, after each frame: clears the down and up flags.
    static void EndFrame();
    // Forgets everything (tests, restarting a run).
    static void Reset();

private:
    struct KeyState;
    static KeyState& State(Key key);
};

}  // namespace bellhop::platform
