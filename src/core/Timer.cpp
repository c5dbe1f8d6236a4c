/*
 * Tick advances scaled and unscaled time from the platform clock, then calls its listeners;
 * PostTick calls its own and then collects deferred releases.
 */
#include "core/Timer.h"

#include <algorithm>
#include <cmath>

#include "core/DeferredRelease.h"
#include "platform/Time.h"

namespace bellhop::core {

Timer::Timer() : _lastTime(GetTime()) {}

float Timer::GetTime() {
    return static_cast<float>(platform::Time::Clock().Milliseconds()) / 1000.0f;
}

void Timer::Tick() {
    const float now = GetTime();
    const float previous = _lastTime;
    const float delta = now - previous;
    _unscaledTime += delta;
    _deltaTime = delta * _scaleTime;
    _lastTime = now;
    _time += _deltaTime;
    _tickListener.Invoke();
    // Fires when a whole second is crossed: 1.9 to 2.1 does, 2.1 to 2.9 does not, and 1.9 to 4.2
    // fires once.
    if (std::floor(now) > std::floor(previous)) {
        _oneSecondTickListener.Invoke();
    }
}

void Timer::PostTick() {
    _postTickListener.Invoke();
    DeferredRelease::Collect();
}

void Timer::FixedTick() {
    _fixedTickListener.Invoke();
}

void Timer::TimeScale(float value) {
    // A negative scale becomes 0, which stops scaled time while unscaled time goes on.
    _scaleTime = std::max(0.0f, value);
}

}  // namespace bellhop::core
