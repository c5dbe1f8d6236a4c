/*
 * Checks that wall-clock times are accepted only where a signed 64-bit nanosecond count can hold
 * them, and that a pinned clock stops at the maximum instead of overflowing. The second test
 * replaces process-wide clocks and restores them before its local clock is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/WallClock.h"

namespace bellhop::platform {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

TEST(WallClock, HoldsOnlyTheSecondsItsNanosecondsCanCount) {
    // 2262-04-11 23:47:16 and 1677-09-21 00:12:44 UTC are the last and first
    // whole seconds of a signed 64-bit count of nanoseconds.
    const sys_seconds last{seconds(9'223'372'036)};
    // The count ends near 9,223,372,036.85 seconds on either side of the epoch, so one whole
    // second further, in either direction, no longer fits.
    const sys_seconds first{seconds(-9'223'372'036)};
    ASSERT_TRUE(WallClock::FromSeconds(last).has_value());
    EXPECT_EQ(WallClock::FromSeconds(last)->time_since_epoch(), seconds(9'223'372'036));
    EXPECT_TRUE(WallClock::FromSeconds(first).has_value());
    EXPECT_FALSE(WallClock::FromSeconds(last + seconds(1)).has_value());
    EXPECT_FALSE(WallClock::FromSeconds(first - seconds(1)).has_value());
    // 9999-12-31 23:59:59 UTC.
    EXPECT_FALSE(WallClock::FromSeconds(sys_seconds{seconds(253'402'300'799)}).has_value());
    EXPECT_EQ(WallClock::RangeText(), "from 1677-09-21 00:12:44 to 2262-04-11 23:47:16 UTC");
}

TEST(WallClock, APinnedClockAtTheEndOfItsRangeStopsThere) {
    ManualClock upTime;
    Time::SetClock(&upTime);
    WallClock::Pin(*WallClock::FromSeconds(sys_seconds{seconds(9'223'372'036)}));
    upTime.Set(5000);
    // The pinned time is less than 0.86 seconds below the maximum, so the advance of the up time
    // passes it and Now must return exactly max().
    EXPECT_EQ(WallClock::Now(), WallClock::TimePoint::max());
    WallClock::Unpin();
    Time::SetClock(nullptr);
}

}  // namespace
}  // namespace bellhop::platform
