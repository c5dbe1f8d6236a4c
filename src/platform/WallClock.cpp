/*
 * Gives the calendar time either from the system clock or, once a start is pinned, from that start
 * plus the up-time read through Time::Clock(). The optional start is the one piece of state, and
 * an empty one means the system clock. FromSeconds and RangeText use the same two whole-second
 * limits, so the message agrees with the check.
 */
#include "platform/WallClock.h"

#include <cstdio>
#include <limits>

#include "platform/Time.h"

namespace bellhop::platform {

namespace {

std::optional<WallClock::TimePoint>& PinnedStart() {
    static std::optional<WallClock::TimePoint> start;
    return start;
}

// The whole seconds inside the clock's range.
constexpr std::chrono::seconds kEarliest =
    std::chrono::ceil<std::chrono::seconds>(WallClock::TimePoint::min().time_since_epoch());
// Rounded down, as the earliest is rounded up, so that both limits still fit the clock's finer
// ticks.
constexpr std::chrono::seconds kLatest =
    std::chrono::floor<std::chrono::seconds>(WallClock::TimePoint::max().time_since_epoch());

std::string UtcText(std::chrono::seconds sinceEpoch) {
    // Floor keeps times before 1970 on the right day: -1 second is day -1 with 86399 seconds left,
    // which prints as 1969-12-31 23:59:59.
    const std::chrono::sys_days day =
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(sinceEpoch));
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(sinceEpoch - day.time_since_epoch());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    const std::optional<TimePoint>& start = PinnedStart();
    if (!start) {
        return std::chrono::system_clock::now();
    }
    const auto elapsed = std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::milliseconds(Time::Clock().Milliseconds()));
    if (elapsed > TimePoint::max() - *start) {
        return TimePoint::max();
    }
    return *start + elapsed;
}

std::optional<WallClock::TimePoint> WallClock::FromSeconds(std::chrono::sys_seconds instant) {
    const std::chrono::seconds sinceEpoch = instant.time_since_epoch();
    // Checked before the cast, which multiplies into finer ticks and could overflow.
    if (sinceEpoch < kEarliest || sinceEpoch > kLatest) {
        return std::nullopt;
    }
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(sinceEpoch));
}

std::string WallClock::RangeText() {
    return "from " + UtcText(kEarliest) + " to " + UtcText(kLatest) + " UTC";
}

// Up-time already gone counts too: pinned at 12:00:00 while the up-time clock reads 1500 ms, Now()
// gives 12:00:01.5.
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
