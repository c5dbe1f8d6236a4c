/*
 * Turns a request for a buzz into navigator.vibrate in an Emscripten build, and otherwise into SDL
 * rumble on each connected joystick that is open as a game controller.
 */
#include "platform/input/Haptics.h"

#include <SDL.h>

#include <algorithm>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace bellhop::platform {

void Haptics::Pulse(float strength, int milliseconds) {
    if (!_enabled) {
        return;
    }
    // Counted before a device is looked for, so the count rises even where nothing can buzz.
    ++_pulses;
    const int duration = std::clamp(milliseconds, 1, 1000);
#if defined(__EMSCRIPTEN__)
    // Browsers without vibration (desktops, iOS) simply have no vibrate.
    (void)strength;
    EM_ASM(
        {
            if (navigator.vibrate)
                navigator.vibrate($0);
        },
        duration);
#else
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    // Clamping first keeps the product within Uint16: 0.5 gives 32767, and 1.5 gives 65535 like
    // 1.0.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    // Every controller the front end opened.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_GameController* controller =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
            SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(duration));
        }
    }
#endif
}

}  // namespace bellhop::platform
