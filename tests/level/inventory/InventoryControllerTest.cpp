/*
 * Steps a supply through flight and rest by hand: a test sends it flying, runs whole frames, then
 * reads back the view's position and the events raised. Time comes from a manual clock and a fixed
 * frame step, so the position on a given frame can be worked out beforehand. The fixture holds the
 * clock, timer, context and view that a supply works with, and disposes the supply before they go.
 * The last test instead gives the supply to an owner that releases it from inside its own event.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "FrameStep.h"
#include "core/Context.h"
#include "core/CoreTestSupport.h"
#include "core/DeferredRelease.h"
#include "core/Timer.h"
#include "level/inventory/InventoryController.h"
#include "level/inventory/InventoryFlyState.h"
#include "level/inventory/InventoryIdleState.h"
#include "level/inventory/InventoryView.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {
namespace {

constexpr InventoryType kToiletPaper = InventoryType::ToiletPaper;

class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() {
        // The manual clock goes in before the timer is made, so anything the timer reads while
        // being built already comes from it.
        platform::Time::SetClock(&clock);
        timer = std::make_unique<core::Timer>();
        root.Install(timer.get());
        view = object.AddComponent<InventoryView>();
    }
    // Order matters: the supply is disposed while timer and view still exist, then Collect frees
    // what a test parked, and last the clock pointer is cleared because the clock is a member
    // about to be destroyed.
    ~InventoryTest() override {
        if (supply) {
            supply->Dispose();
        }
        supply.reset();
        core::DeferredRelease::Collect();
        platform::Time::SetClock(nullptr);
    }

    // Call this once per test: a second call would replace the first supply without disposing it.
    InventoryController& MakeSupply(const glm::vec3& at) {
        view->Position(at);
        supply = std::make_unique<InventoryController>(view, kToiletPaper, root);
        return *supply;
    }

    // One frame of the game loop as far as a supply sees it.
    void Frame() {
        // The frame's time is set before Tick, so listeners work with this frame's step and not
        // the previous one.
        platform::Time::BeginFrame(kFrame);
        clock.Advance(16);
        timer->Tick();
        timer->PostTick();
    }

    // Counts ON_FLY_END and notes the frame of the first one.
    struct EndCounter {
        int ends = 0;
        // Overwritten on each event, so it holds the latest sender and stays null until the first.
        InventoryController* last = nullptr;
        void OnFlyEnd(InventoryController* inventory) {
            ++ends;
            last = inventory;
        }
    };

    platform::ManualClock clock{0};
    std::unique_ptr<core::Timer> timer;
    core::Context root;
    platform::GameObject object{"Supply"};
    InventoryView* view = nullptr;
    std::unique_ptr<InventoryController> supply;
};

TEST_F(InventoryTest, AFlightOfThreeUnitsInPointThreeSecondsEndsOnItsNineteenthFrame) {
    InventoryController& paper = MakeSupply({0.0f, 1.0f, 0.0f});
    EndCounter counter;
    paper.ON_FLY_END().Add(&counter, &EndCounter::OnFlyEnd);
    // 0.3 s is 18 frame steps, and frame n shows the progress of n - 1 steps. Frame 18 therefore
    // stands at 17/18 of the way, x = 2.83, and frame 19 arrives.
    paper.Fly({3.0f, 1.0f, 0.0f}, 0.3f);

    Frame();
    EXPECT_EQ(view->Position(), glm::vec3(0.0f, 1.0f, 0.0f))
        << "the first frame stays at the start";
    for (int frame = 2; frame <= 18; ++frame) {
        Frame();
    }
    EXPECT_EQ(counter.ends, 0);
    EXPECT_NEAR(3.0f - view->Position().x, 3.0f / 18.0f, 1e-3f) << "about 0.17 short on frame 18";
    Frame();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(counter.last, &paper);
    EXPECT_EQ(view->Position(), glm::vec3(3.0f, 1.0f, 0.0f));
    // The counter is a local while the supply lives on in the fixture, so it must unsubscribe
    // before the test returns.
    paper.ON_FLY_END().Remove(&counter, &EndCounter::OnFlyEnd);
}

TEST_F(InventoryTest, AFlightStartingWithinReachOfItsEndEndsOnTheFirstFrameWithoutMoving) {
    InventoryController& paper = MakeSupply({1.0f, 0.0f, 0.0f});
    EndCounter counter;
    paper.ON_FLY_END().Add(&counter, &EndCounter::OnFlyEnd);
    // The gap is 0.04 units. The flight counts as arrived at once, and the view is set to the
    // exact end instead of being left 0.04 short.
    paper.Fly({1.04f, 0.0f, 0.0f}, 0.3f);
    Frame();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(view->Position(), glm::vec3(1.04f, 0.0f, 0.0f));
    paper.ON_FLY_END().Remove(&counter, &EndCounter::OnFlyEnd);
}

TEST_F(InventoryTest, AFinishedFlightRaisesItsEndEveryFrameUntilTheOwnerActs) {
    InventoryController& paper = MakeSupply({0.0f, 0.0f, 0.0f});
    EndCounter counter;
    paper.ON_FLY_END().Add(&counter, &EndCounter::OnFlyEnd);
    paper.Fly({0.5f, 0.0f, 0.0f}, 0.1f);
    // 0.1 s is six steps, so ten frames go past the arrival and leave several repeated events
    // behind them.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    const int endsBefore = counter.ends;
    EXPECT_GE(endsBefore, 1);
    Frame();
    Frame();
    EXPECT_EQ(counter.ends, endsBefore + 2);

    paper.Idle();
    Frame();
    EXPECT_EQ(counter.ends, endsBefore + 2) << "a supply at rest raises nothing";
    EXPECT_NE(dynamic_cast<InventoryIdleState*>(paper.CurrentState()), nullptr);
    paper.ON_FLY_END().Remove(&counter, &EndCounter::OnFlyEnd);
}

TEST_F(InventoryTest, FlyingAgainStartsFromWhereItIsWithAFreshClock) {
    InventoryController& paper = MakeSupply({0.0f, 0.0f, 0.0f});
    paper.Fly({6.0f, 0.0f, 0.0f}, 0.6f);
    // Nineteen frames make 18 steps of the 36 in 0.6 s, which is half of the six units: x = 3.
    for (int i = 0; i < 19; ++i) {
        Frame();
    }
    const glm::vec3 midway = view->Position();
    ASSERT_NEAR(midway.x, 3.0f, 1e-3f);

    paper.Fly({3.0f, 0.0f, 6.0f}, 0.3f);
    auto* flight = dynamic_cast<InventoryFlyState*>(paper.CurrentState());
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->TimeElapsed(), 0.0f);
    Frame();
    EXPECT_NEAR(glm::distance(view->Position(), midway), 0.0f, 1e-5f);
    // With the frame above, these nine make 9 of 18 steps, so z is half of 6. A line drawn from
    // the first start at x = 0 would give x = 1.5 here, not 3.
    for (int i = 0; i < 9; ++i) {
        Frame();
    }
    EXPECT_NEAR(view->Position().x, 3.0f, 1e-3f) << "the new line runs from the midway point";
    EXPECT_NEAR(view->Position().z, 3.0f, 1e-3f);
}

TEST_F(InventoryTest, ANewSupplyStaysPutAndLogsEveryStateChange) {
    core::testing::LogCapture log;
    core::Log::IsLogsEnabled = true;
    InventoryController& paper = MakeSupply({2.0f, 0.0f, 2.0f});
    Frame();
    EXPECT_EQ(paper.CurrentState(), nullptr);
    EXPECT_EQ(view->Position(), glm::vec3(2.0f, 0.0f, 2.0f));
    paper.Fly({0.0f, 0.0f, 0.0f}, 0.3f);
    paper.Idle();
    // Exactly two lines also shows that creating the supply and running a frame without a state
    // log nothing.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "Change state bellhop::level::InventoryFlyState");
    EXPECT_EQ(log.lines[1].text, "Change state bellhop::level::InventoryIdleState");
}

// The utility module's way: in the end handler, unsubscribe and let go of the
// supply (it waits in DeferredRelease until the frame is over).
struct RemovingOwner {
    std::unique_ptr<InventoryController> owned;
    int removes = 0;
    void OnFlyEnd(InventoryController* inventory) {
        inventory->ON_FLY_END().Remove(this, &RemovingOwner::OnFlyEnd);
        inventory->FireRemove();
    }
    void OnRemove(InventoryController* inventory) {
        ++removes;
        inventory->ON_REMOVE().Remove(this, &RemovingOwner::OnRemove);
        // This runs inside the supply's own event, so destroying it here would pull the object out
        // from under its caller. Dispose ends its work now, and parking keeps the memory until
        // Collect.
        owned->Dispose();
        core::DeferredRelease::Park(std::move(owned));
    }
};

TEST_F(InventoryTest, AnOwnerMayDisposeAndReleaseTheSupplyFromItsEndHandler) {
    RemovingOwner owner;
    view->Position({0.0f, 0.0f, 0.0f});
    owner.owned = std::make_unique<InventoryController>(view, kToiletPaper, root);
    owner.owned->ON_FLY_END().Add(&owner, &RemovingOwner::OnFlyEnd);
    owner.owned->ON_REMOVE().Add(&owner, &RemovingOwner::OnRemove);
    owner.owned->Fly({0.01f, 0.0f, 0.0f}, 0.3f);
    Frame();
    EXPECT_EQ(owner.removes, 1);
    EXPECT_EQ(owner.owned, nullptr);
    EXPECT_EQ(timer->TICK().Count(), 0) << "the flight no longer listens to the frame";
    // One more frame shows that the loop runs on without reaching the disposed supply.
    Frame();
}

}  // namespace
}  // namespace bellhop::level
