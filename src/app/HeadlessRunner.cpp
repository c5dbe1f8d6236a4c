/*
 * Plays a game at a fixed step until its game time is up or it asks to quit, then reports on it
 * and turns the outcome into an exit code. Script and autopilot steer the same virtual stick,
 * whose state goes to the event system before each frame runs. Whether play was reached is
 * remembered once seen, so a run that later leaves play still counts.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/Autopilot.h"
#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/OutputFile.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "platform/Presentation.h"
#include "platform/animation/Animator.h"
#include "platform/ui/EventSystem.h"

namespace bellhop::app {

namespace {

// How often a run that has not reached play yet looks again (frames).
constexpr int64_t kPlayCheckFrames = 30;

}  // namespace

int HeadlessRunner::Run(GameRuntime& runtime, Options options, std::ostream& out) {
    return Run(runtime, std::move(options), out, std::cerr);
}

int HeadlessRunner::Run(GameRuntime& runtime, Options options, std::ostream& out,
                        std::ostream& errors) {
    const auto wallStart = std::chrono::steady_clock::now();
    // Nothing is drawn and nothing in the game reads the figures' limbs, so
    // the animators only keep time while the run lasts.
    const platform::Animator::PosesScope posesUnapplied(false);
    const platform::Presentation::Scope nothingDrawn(false);
    VirtualStick stick(ScriptedInput::StickSettings());
    ScriptedInput input(std::move(options.script), stick);
    std::optional<Autopilot> autopilot;
    if (options.autoplay) {
        autopilot.emplace(stick);
    }
    runtime.Start();
    bool reachedPlay = false;
    // The small tolerance keeps a sum that lands just under the limit from adding a frame: 60
    // seconds take 3600 frames.
    while (runtime.gameSeconds() + 1e-6 < options.seconds && !runtime.QuitRequested()) {
        input.BeforeFrame(runtime);
        if (autopilot) {
            autopilot->BeforeFrame(runtime);
        }
        // Must follow both sources of input and precede the frame, or the game would see the stick
        // one frame late.
        stick.Update(runtime.events());
        runtime.Frame(kStep);
        input.AfterFrame();
        if (!reachedPlay && runtime.frames() % kPlayCheckFrames == 0) {
            reachedPlay = runtime.IsPlaying();
        }
    }
    // Catches play reached since the last check, such as in a run shorter than 30 frames.
    reachedPlay = reachedPlay || runtime.IsPlaying();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const nlohmann::ordered_json report = GameReport::Build(runtime, wallSeconds);
    int code = 0;
    if (options.reportFile) {
        try {
            OutputFile::Write(*options.reportFile, report.dump(2) + "\n");
        } catch (const std::exception& error) {
            // A failed save does not end the run's reporting: the report can still be printed
            // below, and the exit code stays 1.
            errors << "bellhop: the report is not saved: " << error.what() << "\n";
            code = 1;
        }
    }
    if (options.printReport) {
        out << report.dump(2) << "\n";
    }
    if (!reachedPlay) {
        // Scripts and CI read the exit code: a run that never played failed.
        errors << "bellhop: the game never reached play in " << options.seconds << " game seconds: "
               << (runtime.firstError().empty() ? "no error was logged" : runtime.firstError())
               << "\n";
        code = 1;
    }
    return code;
}

}  // namespace bellhop::app
