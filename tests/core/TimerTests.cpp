/*
 * Checks the frame timer and the delayed-action queue against a clock the tests set by hand, in
 * milliseconds. A typical test sets the clock, builds the object, moves the clock, steps the
 * object and compares the result. Timer events are gathered as letters in one string, so a single
 * comparison checks both which came and in what order. The delayer tests also read the result of
 * Tick, which is true while items are still waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/DeferredRelease.h"
#include "core/Timer.h"
#include "core/TimerDelayer.h"

namespace timer_test {

using bellhop::core::DeferredRelease;
using bellhop::core::Timer;
using bellhop::core::TimerDelayer;
using bellhop::core::testing::ManualClockTest;

// Counts ticks by kind, in the order they came.
struct TickLog {
    std::string order;
    int seconds = 0;
    void Tick() { order += 'T'; }
    void Post() { order += 'P'; }
    void Fixed() { order += 'F'; }
    void Second() {
        order += 'S';
        ++seconds;
    }
    // The handlers hold a pointer to this log and nothing here removes them, so the log must stay
    // in place while the timer is stepped.
    void Subscribe(Timer& timer) {
        timer.TICK().Add(this, &TickLog::Tick);
        timer.POST_TICK().Add(this, &TickLog::Post);
        timer.FIXED_TICK().Add(this, &TickLog::Fixed);
        timer.ONE_SECOND_TICK().Add(this, &TickLog::Second);
    }
};

struct SecondCase {
    const char* name;
    int startMs;
    std::vector<int> framesMs;
    int seconds;
};

void PrintTo(const SecondCase& second, std::ostream* out) {
    *out << second.name;
}

class OneSecondTickTest : public ManualClockTest,
                          public ::testing::WithParamInterface<SecondCase> {};

TEST_P(OneSecondTickTest, FiresOnWholeSecondCrossingsAtMostOncePerFrame) {
    // Must come before the Timer is built: the expected counts are measured from startMs. With
    // 9000 as the start, a frame at 9999 crosses nothing.
    clock.Set(GetParam().startMs);
    Timer timer;
    TickLog log;
    log.Subscribe(timer);
    for (int ms : GetParam().framesMs) {
        clock.Set(ms);
        timer.Tick();
    }
    EXPECT_EQ(log.seconds, GetParam().seconds);
}

// LongPauseFiresOnce goes from 9980 to 14500, past five whole seconds, yet expects 1.
// FrameByFrameOverThreeSeconds starts at 900 and fires at 1000, 2000 and 3500, the last for
// crossing 3000.
INSTANTIATE_TEST_SUITE_P(Clock, OneSecondTickTest,
                         ::testing::Values(SecondCase{"AcrossTenSeconds", 9980, {10010}, 1},
                                           SecondCase{"WithinOneSecond", 10010, {10500, 10990}, 0},
                                           SecondCase{"ExactlyOnTheSecond", 9999, {10000}, 1},
                                           SecondCase{"JustBeforeTheSecond", 9000, {9999}, 0},
                                           SecondCase{"LongPauseFiresOnce", 9980, {14500}, 1},
                                           SecondCase{"FrameByFrameOverThreeSeconds",
                                                      900,
                                                      {1000, 1400, 1999, 2000, 2016, 3500},
                                                      3},
                                           SecondCase{"ClockStandingStill", 5000, {5000, 5000}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimerTest : public ManualClockTest {};

TEST_F(TimerTest, FrameStepRaisesTickThenTheSecondTick) {
    clock.Set(900);
    Timer timer;
    TickLog log;
    log.Subscribe(timer);
    clock.Set(1100);
    timer.Tick();
    timer.PostTick();
    timer.FixedTick();
    EXPECT_EQ(log.order, "TSPF");
}

TEST_F(TimerTest, TimesAccumulateScaledAndUnscaled) {
    clock.Set(1000);
    Timer timer;
    EXPECT_FLOAT_EQ(Timer::GetTime(), 1.0f);
    clock.Set(1500);
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 0.5f);
    // The scale acts on later frames only: the first 0.5 s stays as counted and the next 0.5 s
    // counts double, giving 0.5 + 1.0 = 1.5 scaled against 1.0 unscaled.
    timer.TimeScale(2.0f);
    clock.Set(2000);
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(timer.Time(), 1.5f);
    EXPECT_FLOAT_EQ(timer.UnscaladeTime(), 1.0f);
}

TEST_F(TimerTest, NegativeTimeScaleStopsScaledTimeOnly) {
    Timer timer;
    clock.Set(250);
    timer.Tick();
    // A negative scale is stored as 0, so scaled time stays at the 0.25 s of the first frame while
    // unscaled time goes on to 0.25 + 1 + 1 = 2.25.
    timer.TimeScale(-1.0f);
    EXPECT_EQ(timer.TimeScale(), 0.0f);
    clock.Set(1250);
    timer.Tick();
    clock.Set(2250);
    timer.Tick();
    EXPECT_EQ(timer.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer.Time(), 0.25f);
    EXPECT_FLOAT_EQ(timer.UnscaladeTime(), 2.25f);
}

TEST_F(TimerTest, LateStepFreesWhatWasParkedDuringTheFrame) {
    struct Tracked : bellhop::platform::Object {
        explicit Tracked(bool& freed) : freed(&freed) {}
        ~Tracked() override { *freed = true; }
        bool* freed;
    };
    Timer timer;
    bool freed = false;
    DeferredRelease::Park(std::make_unique<Tracked>(freed));
    timer.Tick();
    EXPECT_FALSE(freed);
    timer.PostTick();
    EXPECT_TRUE(freed);
    EXPECT_EQ(DeferredRelease::Count(), 0u);
}

class TimerDelayerTest : public ManualClockTest {};

// The items fall due at 1500, 3000 and 1200. At 1500 only the last has been passed, so 2 runs
// first; 1 follows at 1600 and 3 at 3100, when the emptied list makes Tick return false.
TEST_F(TimerDelayerTest, RunsDueItemsInListOrderAndKeepsTheRest) {
    clock.Set(1000);
    TimerDelayer delayer;
    std::string order;
    delayer.DelayAction(0.5f, [&] { order += '1'; });
    delayer.DelayAction(2.0f, [&] { order += '3'; });
    delayer.DelayAction(0.2f, [&] { order += '2'; });
    clock.Set(1500);  // exactly due time of the first: not yet past it
    EXPECT_TRUE(delayer.Tick());
    EXPECT_EQ(order, "2");
    clock.Set(1600);
    EXPECT_TRUE(delayer.Tick());
    EXPECT_EQ(order, "21");
    clock.Set(3100);
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(order, "213");
}

TEST_F(TimerDelayerTest, TwoDueItemsRunInOneTick) {
    TimerDelayer delayer;
    std::vector<int> got;
    delayer.DelayAction<int>(
        1.0f, [&](int value) { got.push_back(value); }, 10);
    delayer.DelayAction<int, int>(
        1.0f, [&](int a, int b) { got.push_back(a * b); }, 3, 7);
    clock.Set(1001);
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(got, (std::vector<int>{10, 21}));
}

TEST_F(TimerDelayerTest, ItemsAddedOrResetFromACallback) {
    TimerDelayer delayer;
    int runs = 0;
    delayer.DelayAction(0.1f, [&] {
        ++runs;
        delayer.DelayAction(0.1f, [&] { ++runs; });
    });
    clock.Set(200);
    EXPECT_TRUE(delayer.Tick());  // the new one is not due yet
    EXPECT_EQ(runs, 1);
    clock.Set(400);
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(runs, 2);

    // Both items are due at 500, but the first empties the list, so Tick must stop before reaching
    // the second and runs stays at 2.
    delayer.DelayAction(0.0f, [&] { delayer.Reset(); });
    delayer.DelayAction(0.0f, [&] { ++runs; });
    clock.Set(500);
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerDelayerTest, DelayerDestroyedByItsOwnItemStopsSafely) {
    auto delayer = std::make_unique<TimerDelayer>();
    int runs = 0;
    // Destroys the delayer while its own Tick is on the stack; after this Tick may not touch its
    // members, and has to return false without running the second item.
    delayer->DelayAction(0.0f, [&] { delayer.reset(); });
    delayer->DelayAction(0.0f, [&] { ++runs; });
    clock.Set(100);
    EXPECT_FALSE(delayer->Tick());
    EXPECT_EQ(delayer, nullptr);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimerDelayerTest, DisposeAndResetDropEverything) {
    TimerDelayer delayer;
    int runs = 0;
    delayer.DelayAction(0.0f, [&] { ++runs; });
    delayer.DelayAction(0.0f, std::function<void()>());  // unset: skipped when due
    delayer.Dispose();
    EXPECT_EQ(delayer.Count(), 0);
    // The delayer still takes items after Dispose. This one does reach Tick, where calling an
    // empty std::function would throw std::bad_function_call.
    delayer.DelayAction(0.0f, std::function<void()>());
    clock.Set(100);
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(runs, 0);
}

}  // namespace timer_test
