#pragma once

#include <cstdint>

namespace bellhop::platform {

// A short buzz for the big moments: the phone's vibration in the browser
// (where the device has one), a connected gamepad's rumble on the desktop.
// Off when the player switched it off.
class Haptics {
public:
    // Buzzes for milliseconds at strength (0..1); nothing when switched off.
    static void Pulse(float strength, int milliseconds);
    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static bool Enabled() { return _enabled; }
    // Pulses asked for while enabled, since the start (what the tests see in
    // runs that have neither a phone nor a gamepad).
    static int64_t Pulses() { return _pulses; }

private:
    static inline bool _enabled = true;
    static inline int64_t _pulses = 0;
};

}  // namespace bellhop::platform
