#include <gtest/gtest.h>

#include <vector>

#include "app/window/FrameLimiter.h"

namespace bellhop::app {
namespace {

using Clock = FrameLimiter::Clock;
using Seconds = std::chrono::duration<double>;

double PeriodsSince(Clock::time_point start, Clock::time_point t, double period) {
    return std::chrono::duration_cast<Seconds>(t - start).count() / period;
}

TEST(FrameLimiterTest, KeepsACadenceMakesUpLateFramesAndResyncsWhenFarBehind) {
    const double period = 1.0 / 60.0;
    FrameLimiter limiter;
    limiter.SetTargetFrameRate(60);
    const Clock::time_point start{};
    auto at = [&](double periods) {
        return start + std::chrono::duration_cast<Clock::duration>(Seconds(periods * period));
    };

    struct Frame {
        double endsAt;    // in periods from the start
        double startsAt;  // when the next frame may begin
    };
    const std::vector<Frame> frames = {
        {0.0, 1.0},  // the first frame sets the cadence
        {1.5, 2.0},  // early: wait for the beat
        {2.2, 3.0},
        {3.9, 4.0},  // late by less than a period: the next beat, already past, no wait
        {4.1, 5.0},  // and the cadence holds
        {9.0, 9.0},  // far behind: start now, no burst of catch-up frames
        {9.5, 10.0},
    };
    for (const Frame& frame : frames) {
        double next = PeriodsSince(start, limiter.NextFrameStart(at(frame.endsAt)), period);
        EXPECT_NEAR(next, frame.startsAt, 1e-3) << "frame ending at " << frame.endsAt;
    }
}

TEST(FrameLimiterTest, UnlimitedNeverWaitsAndANewRateStartsANewCadence) {
    FrameLimiter limiter;
    const Clock::time_point now = Clock::time_point{} + std::chrono::seconds(3);
    EXPECT_EQ(limiter.NextFrameStart(now), now);

    limiter.SetTargetFrameRate(60);
    limiter.NextFrameStart(now);
    limiter.SetTargetFrameRate(10);
    EXPECT_NEAR(std::chrono::duration_cast<Seconds>(limiter.NextFrameStart(now) - now).count(), 0.1,
                1e-6);

    limiter.SetTargetFrameRate(0);
    EXPECT_EQ(limiter.NextFrameStart(now), now);
}

}  // namespace
}  // namespace bellhop::app
