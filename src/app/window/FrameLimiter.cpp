/*
 * Turns a frame rate into a fixed period and sleeps so that frames start one period apart. Wait
 * reads the clock, NextFrameStart moves the stored deadline, and a deadline already past means no
 * sleep.
 */
#include "app/window/FrameLimiter.h"

#include <thread>

namespace bellhop::app {

void FrameLimiter::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond == _framesPerSecond) {
        return;
    }
    _framesPerSecond = framesPerSecond > 0 ? framesPerSecond : 0;
    _period = _framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / _framesPerSecond))
                                   : Clock::duration{};
    // A new rate starts a new cadence from the next frame.
    _started = false;
}

FrameLimiter::Clock::time_point FrameLimiter::NextFrameStart(Clock::time_point now) {
    if (_framesPerSecond == 0) {
        return now;
    }
    if (!_started) {
        _started = true;
        _next = now + _period;
        return _next;
    }
    _next += _period;
    // At 50 fps the period is 20 ms: a deadline of 120 reached at 130 stands, so the next is 140,
    // but reached at 150 it becomes 150.
    if (_next + _period < now) {
        _next = now;
    }
    return _next;
}

void FrameLimiter::Wait() {
    Clock::time_point now = Clock::now();
    Clock::time_point next = NextFrameStart(now);
    if (next > now) {
        std::this_thread::sleep_until(next);
    }
}

}  // namespace bellhop::app
