#pragma once

#include <chrono>
#include <optional>

namespace bellhop::platform {

// The calendar date and time the game sees (the login day count, dates the
// shop keeps). It is the system clock unless a run pins it: a pinned clock
// starts at the given moment and moves with the game's up-time clock
// (Time::Clock), so a headless run at a fixed step sees the same dates every
// time it is played.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // From now on, Now() is start plus the up-time clock's milliseconds.
    static void Pin(TimePoint start);
    static void Unpin();
    static bool Pinned();
};

}  // namespace bellhop::platform
