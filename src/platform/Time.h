#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace bellhop::platform {

// Frame time of the platform, as the game reads it: the frame delta, the game
// clock (seconds since start) and the frame count. The frame loop writes it;
// everything else only reads.
class Time {
public:
    // The up-time clock. Non-owning; nullptr restores the real clock.
    static const IClock& Clock();
    static void SetClock(const IClock* clock);

    // Seconds the last frame took (a fixed step in headless runs).
    static float DeltaTime() { return _deltaTime; }
    // Fixed-step length for the fixed-step callbacks.
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    // Game clock: seconds since the application started, on the up-time clock.
    static float GameTime();
    static int64_t FrameCount() { return _frameCount; }

    // Frame loop only.
    static void BeginFrame(float deltaTime) {
        _deltaTime = deltaTime;
        ++_frameCount;
    }
    static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    static void Reset() {
        _deltaTime = 0.0f;
        _frameCount = 0;
    }

private:
    static inline float _deltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline int64_t _frameCount = 0;
};

}  // namespace bellhop::platform
