#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/LeakChecks.h"
#include "app/MoneyCheck.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "app/headless/HeadlessGame.h"
#include "core/Context.h"
#include "game/GameLoadLevelState.h"
#include "game/GameStateManager.h"
#include "platform/animation/Animator.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::app::testing {
namespace {

using Soak = HeadlessGame;

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The autopilot plays for BELLHOP_SOAK_MINUTES game minutes (make test: 10,
// make soak: 120) under whatever sanitizers the build has. Every game minute
// the money must add up, no guest may have gone a minute without progress,
// no pool may own more objects than it ever had in use or lend out more
// than the game holds, and every hotel load (the autopilot's travels, and a
// reload of the hotel every fifth minute) must find the listener lists back
// where that hotel's first load found them. The disk fills for two minutes
// in every seven (the store's simulated full disk): play goes on, and the
// minutes after it frees, everything is saved again.
TEST_F(Soak, EveryGameMinuteTheMoneyAddsUpNobodyIsStuckAndNothingLeaks) {
    const char* wanted = std::getenv("BELLHOP_SOAK_MINUTES");
    const int minutes = wanted ? std::atoi(wanted) : 10;
    // Nothing is drawn: the figures only keep time, as in a headless run.
    const platform::Animator::PosesScope posesOff(false);
    GameRuntime runtime(RunOptions(11));
    VirtualStick stick(ScriptedInput::StickSettings());
    Autopilot pilot(stick);
    // Made before the game starts, so it hears each hotel load before the
    // loading state starts the hotel's play.
    const ListenerCycles cycles;
    runtime.Start();
    const int64_t framesPerMinute = static_cast<int64_t>(60.0f / HeadlessRunner::kStep + 0.5f);
    // The report counts spending since the hotel last loaded, and the
    // autopilot saves up between purchases: any minute's figure will do.
    bool spentAny = false;
    platform::StoredSettings& store = platform::StoredSettings::Current();
    struct FreeTheDisk {
        ~FreeTheDisk() { platform::StoredSettings::SimulateFullDisk(false); }
    } freeTheDiskWhateverHappens;
    for (int minute = 1; minute <= minutes; ++minute) {
        const bool diskFull = minute % 7 == 3 || minute % 7 == 4;
        platform::StoredSettings::SimulateFullDisk(diskFull);
        for (int64_t frame = 0; frame < framesPerMinute; ++frame) {
            pilot.PlayFrame(runtime, HeadlessRunner::kStep);
        }
        SCOPED_TRACE("game minute " + std::to_string(minute));
        if (diskFull) {
            ASSERT_TRUE(store.SaveFailing()) << "the game saves every minute";
        } else if (minute % 7 == 6) {
            ASSERT_FALSE(store.SaveFailing()) << "a retry was due a minute after the disk freed";
        }
        const nlohmann::ordered_json report = GameReport::Build(runtime, 0.0);
        ASSERT_FALSE(report["cash"].is_null()) << "not playing";
        ASSERT_EQ(MoneyImbalance(report), 0) << report.dump(2);
        ASSERT_EQ(report["stuck"], 0) << report.dump(2);
        spentAny = spentAny || report["spent"].get<int64_t>() > 0;
        const std::vector<PoolAudit> pools = AuditPools(runtime.world(), runtime.GameContext());
        ASSERT_FALSE(pools.empty());
        ASSERT_EQ(Lines(PoolFaults(pools)), "");
        ASSERT_EQ(Lines(cycles.Faults()), "") << ListenerCensusText();
        if (minute % 5 == 0 && minute < minutes) {
            // The hotel again, as a travel would load it: its play ends, its
            // screens close and its units go.
            runtime.GameContext()->Find<game::GameStateManager>()->SwitchToState(
                std::make_unique<game::GameLoadLevelState>());
        }
    }
    platform::StoredSettings::SimulateFullDisk(false);
    store.Flush();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_GE(store.FailedSaves(), minutes >= 3 ? 1 : 0);
    // The reloads were heard, and compared with a first load.
    EXPECT_GE(cycles.Loads(), 1 + (minutes - 1) / 5);
    EXPECT_TRUE(spentAny) << "the autopilot bought nothing";
    EXPECT_GT(pilot.Decisions(), minutes * 5);
}

}  // namespace
}  // namespace bellhop::app::testing
