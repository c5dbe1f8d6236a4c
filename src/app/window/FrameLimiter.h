#pragma once

#include <chrono>

namespace bellhop::app {

// Paces frames to a target rate. Frame starts are scheduled on a steady
// cadence (a slow frame is made up by a shorter wait), but a frame that falls
// more than one period behind resets the cadence instead of letting a burst
// of catch-up frames through.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: no limit.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return _framesPerSecond; }

    // The moment the next frame may start, for a frame that ends at `now`.
    // Advances the cadence; call once per frame.
    Clock::time_point NextFrameStart(Clock::time_point now);

    // Sleeps until the next frame may start.
    void Wait();

private:
    int _framesPerSecond = 0;
    Clock::duration _period{};
    Clock::time_point _next{};
    bool _started = false;
};

}  // namespace bellhop::app
