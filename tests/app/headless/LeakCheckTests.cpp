#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/LeakChecks.h"
#include "app/headless/HeadlessGame.h"
#include "core/Context.h"
#include "core/Timer.h"
#include "game/GameLoadLevelState.h"
#include "game/GameStateManager.h"
#include "level/reception/ReceptionModuleView.h"
#include "level/unit/UnitView.h"
#include "platform/Connection.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::app::testing {
namespace {

// The pool's own books, from a pool built in code: what is made in advance
// counts as in use while it is made, and objects that come back are reused.
TEST(PoolBooks, APoolOwnsWhatItEverHadInUseAndReusesWhatComesBack) {
    platform::World world;
    platform::Scene* scene = world.CreateScene("Pools");
    platform::GameObject* holder = scene->CreateGameObject("Pool");
    auto* pool = holder->AddComponent<ui::ComponentPoolFactory>();
    pool->SetContent(holder->transform());
    pool->SetFactory([scene](platform::Transform* parent) {
        platform::GameObject* made = scene->CreateGameObject("Pack");
        made->transform()->SetParent(parent, false);
        return made;
    });
    // The two objects asked for here are expected once the scene is live, and they already count
    // towards the peak although nobody has called Get.
    pool->SetCount(2);
    scene->MakeLive();
    EXPECT_EQ(AuditPool(*pool).owned, 2);
    EXPECT_EQ(AuditPool(*pool).peakInUse, 2);

    std::vector<platform::GameObject*> out;
    // Five are out at once while two were made in advance, so two are reused and three are made:
    // owned and peak both end at 5.
    for (int i = 0; i < 5; ++i) {
        out.push_back(pool->Get<platform::GameObject>());
    }
    for (platform::GameObject* object : out) {
        pool->Release(object);
    }
    // One object goes out and comes back three times. A pool that made a new one each time would
    // end up owning 8, not 5.
    for (int round = 0; round < 3; ++round) {
        pool->Release(pool->Get<platform::GameObject>());
    }
    // The 0 is the number of objects the test itself still holds, to be compared with what the
    // pool has lent out.
    const PoolAudit audit = AuditPool(*pool, 0);
    EXPECT_EQ(audit.inUse, 0);
    EXPECT_EQ(audit.owned, 5);
    EXPECT_EQ(audit.peakInUse, 5);
    EXPECT_EQ(PoolFaults({audit}), std::vector<std::string>());
}

// How the faults read, one line per broken pool.
TEST(PoolBooks, EachKindOfLeakIsNamedWithItsPool) {
    struct Case {
        const char* what;
        PoolAudit audit;
        const char* says;  // empty: no fault
    };
    // The numbers are in use, owned, peak in use and held by the game, with -1 where nobody counts
    // the holders. Owning 9 with a peak of 8 means one was made needlessly; 4 in use with 3 held
    // means one was lost.
    const Case cases[] = {
        {"healthy, nobody counts", {"A:Pool", 3, 8, 8, -1}, ""},
        {"healthy, counted", {"A:Pool", 3, 8, 8, 3}, ""},
        {"made while parked ones waited", {"A:Pool", 3, 9, 8, -1}, "A:Pool owns 9 objects"},
        {"lent and never returned", {"A:Pool", 4, 8, 8, 3}, "the rest were never returned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = PoolFaults({c.audit});
        if (std::string(c.says).empty()) {
            // The message is evaluated just when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_NE(faults.front().find(c.says), std::string::npos) << faults.front();
        }
    }
}

using LeakChecks = HeadlessGame;

// Plays the first hotel for a while, until guests are about.
void PlayAWhile(GameRuntime& runtime, float seconds) {
    for (float t = 0.0f; t < seconds; t += HeadlessRunner::kStep) {
        runtime.Frame(HeadlessRunner::kStep);
    }
}

TEST_F(LeakChecks, AGuestFigureTakenAndNeverReturnedIsFound) {
    GameRuntime runtime(RunOptions());
    runtime.Start();
    PlayAWhile(runtime, 20.0f);
    ASSERT_EQ(PoolFaults(AuditPools(runtime.world(), runtime.GameContext())),
              std::vector<std::string>());

    // The fault: a figure taken from a guest pool that no guest holds.
    level::ReceptionModuleView* reception = nullptr;
    for (const auto& scene : runtime.world().scenes()) {
        for (const auto& root : scene->roots()) {
            if (!reception) {
                reception = root->GetComponentInChildren<level::ReceptionModuleView>(true);
            }
        }
    }
    ASSERT_NE(reception, nullptr);
    ASSERT_FALSE(reception->Customers.empty());
    // The figure is taken and the result dropped, so the pool has lent out one more than the
    // guests account for.
    ASSERT_NE(reception->Customers.front()->Get<level::UnitView>(), nullptr);
    PlayAWhile(runtime, 1.0f);

    const std::vector<std::string> faults =
        PoolFaults(AuditPools(runtime.world(), runtime.GameContext()));
    ASSERT_EQ(faults.size(), 1u);
    // The fault must carry the path of the very pool that was robbed, so that a maintainer can
    // find it in the scene.
    EXPECT_NE(faults.front().find(reception->Customers.front()->gameObject()->Path()),
              std::string::npos)
        << faults.front();
    EXPECT_NE(faults.front().find("never returned"), std::string::npos) << faults.front();
}

// A named function has one address, so the same listener can be given to Add and later to Remove.
void Listen() {}

TEST_F(LeakChecks, ASubscriptionLeftOnTheTimerWhenThePlayEndsIsFound) {
    const ListenerCycles cycles;
    GameRuntime runtime(RunOptions());
    runtime.Start();
    auto reload = [&runtime] {
        runtime.GameContext()->Find<game::GameStateManager>()->SwitchToState(
            std::make_unique<game::GameLoadLevelState>());
        PlayAWhile(runtime, 5.0f);
    };
    PlayAWhile(runtime, 20.0f);
    reload();
    EXPECT_EQ(cycles.Loads(), 2);
    EXPECT_EQ(cycles.Faults(), std::vector<std::string>()) << "a clean play lets go of all";

    // The fault: something of the play listens to the game's timer and does
    // not let go when the play ends.
    core::Timer* timer = runtime.GameContext()->Find<core::Timer>();
    ASSERT_NE(timer, nullptr);
    timer->TICK().Add(&Listen);
    reload();
    timer->TICK().Remove(&Listen);
    ASSERT_EQ(cycles.Faults().size(), 1u);
    EXPECT_NE(cycles.Faults().front().find("listeners where its first load found"),
              std::string::npos)
        << cycles.Faults().front();

    // The same fault with an owned subscription whose owner outlives the
    // play (kept here past the reload instead of in a state's Subscriptions).
    platform::Connection kept = timer->TICK().Connect(&Listen);
    reload();
    kept.Release();
    ASSERT_EQ(cycles.Faults().size(), 2u);
    EXPECT_NE(cycles.Faults().back().find("listeners where its first load found"),
              std::string::npos)
        << cycles.Faults().back();
}

}  // namespace
}  // namespace bellhop::app::testing
