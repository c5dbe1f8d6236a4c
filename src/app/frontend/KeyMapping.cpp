/*
 * Looks up the game key of an SDL scancode in one switch and keeps no state. Two physical keys may
 * share a game key, as Escape and the back button do, while W, A, S, D and the arrows stay
 * separate keys.
 */
#include "app/frontend/KeyMapping.h"

#include <SDL_scancode.h>

namespace bellhop::app {

std::optional<platform::Key> KeyMapping::FromScancode(int scancode) {
    using platform::Key;
    switch (static_cast<SDL_Scancode>(scancode)) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button, through SDL
            return Key::Escape;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        // An empty result makes InputBridge drop the event.
        default:
            return std::nullopt;
    }
}

}  // namespace bellhop::app
