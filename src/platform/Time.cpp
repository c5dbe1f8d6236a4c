/*
 * Picks the clock behind game time: the override while one is set, otherwise a steady clock built
 * on first use. An override must outlive its use here.
 */
#include "platform/Time.h"

namespace bellhop::platform {

namespace {

const IClock*& ClockOverride() {
    static const IClock* clock = nullptr;
    return clock;
}

const SteadyClock& RealClock() {
    static const SteadyClock clock;
    return clock;
}

}  // namespace

const IClock& Time::Clock() {
    const IClock* clock = ClockOverride();
    return clock ? *clock : RealClock();
}

void Time::SetClock(const IClock* clock) { ClockOverride() = clock; }

float Time::GameTime() { return static_cast<float>(Clock().Milliseconds()) / 1000.0f; }

}  // namespace bellhop::platform
