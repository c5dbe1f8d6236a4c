/*
 * Reads the system clock, or adds up-time to a pinned start. Pinning does not reset the up-time:
 * pinned to noon with the clock at 5000 ms, Now() gives 12:00:05 at once.
 */
#include "platform/WallClock.h"

#include "platform/Time.h"

namespace bellhop::platform {

namespace {

std::optional<WallClock::TimePoint>& PinnedStart() {
    static std::optional<WallClock::TimePoint> start;
    return start;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    const std::optional<TimePoint>& start = PinnedStart();
    if (!start) {
        return std::chrono::system_clock::now();
    }
    return *start + std::chrono::milliseconds(Time::Clock().Milliseconds());
}

void WallClock::Pin(TimePoint start) {
    PinnedStart() = start;
}

void WallClock::Unpin() {
    PinnedStart().reset();
}

bool WallClock::Pinned() {
    return PinnedStart().has_value();
}

}  // namespace bellhop::platform
