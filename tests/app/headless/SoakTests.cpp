#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Autopilot.h"
#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/MoneyCheck.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "app/headless/HeadlessGame.h"
#include "platform/animation/Animator.h"

namespace bellhop::app::testing {
namespace {

using Soak = HeadlessGame;

// The autopilot plays for BELLHOP_SOAK_MINUTES game minutes (make test: 10,
// make soak: 120) under whatever sanitizers the build has; every game minute
// the money must add up and no guest may have gone a minute without
// progress.
TEST_F(Soak, EveryGameMinuteTheMoneyAddsUpAndNobodyIsStuck) {
    const char* wanted = std::getenv("BELLHOP_SOAK_MINUTES");
    const int minutes = wanted ? std::atoi(wanted) : 10;
    // Nothing is drawn: the figures only keep time, as in a headless run.
    struct PosesOff {
        PosesOff() { platform::Animator::SetPosesAppliedEachFrame(false); }
        ~PosesOff() { platform::Animator::SetPosesAppliedEachFrame(true); }
    } posesOff;
    GameRuntime runtime(RunOptions(11));
    VirtualStick stick(ScriptedInput::StickSettings());
    Autopilot pilot(stick);
    runtime.Start();
    const int64_t framesPerMinute = static_cast<int64_t>(60.0f / HeadlessRunner::kStep + 0.5f);
    int64_t lastSpent = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        for (int64_t frame = 0; frame < framesPerMinute; ++frame) {
            pilot.BeforeFrame(runtime);
            stick.Update(runtime.events());
            runtime.Frame(HeadlessRunner::kStep);
        }
        SCOPED_TRACE("game minute " + std::to_string(minute));
        const nlohmann::ordered_json report = GameReport::Build(runtime, 0.0);
        ASSERT_FALSE(report["cash"].is_null()) << "not playing";
        ASSERT_EQ(MoneyImbalance(report), 0) << report.dump(2);
        ASSERT_EQ(report["stuck"], 0) << report.dump(2);
        lastSpent = report["spent"].get<int64_t>();
    }
    EXPECT_GT(lastSpent, 0) << "the autopilot bought nothing";
    EXPECT_GT(pilot.Decisions(), minutes * 5);
}

}  // namespace
}  // namespace bellhop::app::testing
