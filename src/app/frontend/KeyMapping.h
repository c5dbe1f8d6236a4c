#pragma once

#include <optional>

#include "platform/input/Key.h"

namespace bellhop::app {

// Which game key a physical key is. Scancodes, not key codes, so that the
// movement keys sit where W, A, S and D are on any keyboard layout.
class KeyMapping {
public:
    // `scancode` is an SDL_Scancode.
    static std::optional<platform::Key> FromScancode(int scancode);
};

}  // namespace bellhop::app
