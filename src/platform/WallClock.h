#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace bellhop::platform {

// The calendar date and time the game sees (the login day count, dates the
// shop keeps). It is the system clock unless a run pins it: a pinned clock
// starts at the given moment and moves with the game's up-time clock
// (Time::Clock), so a headless run at a fixed step sees the same dates every
// time it is played.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Now() never leaves the clock's range: a pinned clock near its end
    // stops there.
    static TimePoint Now();
    // The instant of a whole second, or nothing when the clock cannot hold
    // it (its 64-bit nanoseconds span 1677-09-21 to 2262-04-11).
    static std::optional<TimePoint> FromSeconds(std::chrono::sys_seconds instant);
    // The range FromSeconds accepts, in UTC, for messages: "from ... to ...".
    static std::string RangeText();
    // From now on, Now() is start plus the up-time clock's milliseconds.
    static void Pin(TimePoint start);
    static void Unpin();
    static bool Pinned();
};

}  // namespace bellhop::platform
