#include "app/HeadlessRunner.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <iterator>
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
#include "platform/storage/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "ui/hotels/HotelsHudMediator.h"

namespace bellhop::app {

namespace {

// How often a run that has not reached play yet looks again (frames).
constexpr int64_t kPlayCheckFrames = 30;

// SIGINT, SIGTERM and SIGHUP end a headless run as its time running out
// would: the report is written and the game saved. Set for the run only, and
// only where nobody chose otherwise (nohup ignores SIGHUP).
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction action {};
            action.sa_handler = OnStopSignal;
            sigemptyset(&action.sa_mask);
            _set[i] = ::sigaction(kSignals[i], nullptr, &_previous[i]) == 0 &&
                      _previous[i].sa_handler == SIG_DFL &&
                      ::sigaction(kSignals[i], &action, nullptr) == 0;
        }
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            if (_set[i]) {
                ::sigaction(kSignals[i], &_previous[i], nullptr);
            }
        }
    }
    bool Stopped() const { return stopSignal != 0; }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction _previous[std::size(kSignals)]{};
    bool _set[std::size(kSignals)] = {};
};

// A run whose saves failed for want of room failed, even when a later save
// got everything in: what it says, or nothing. The last attempt is made here,
// whatever the retry delay.
std::optional<std::string> SavesThatFailed(GameRuntime& runtime) {
    platform::StoredSettings& store = runtime.settings();
    try {
        store.Flush();
    } catch (const std::exception& error) {
        return std::string("the game is not saved: ") + error.what();
    }
    if (store.FailedSaves() == 0) {
        return std::nullopt;
    }
    std::string text = std::to_string(store.FailedSaves()) + " saves failed: the disk of " +
                       store.FilePath().string() + " was full";
    text += store.SaveFailing() ? "; the play since the last good save is not saved"
                                : "; everything was saved once it had room again";
    return text;
}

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
    const StopSignals signals;
    const int refusedBefore = ui::HotelsHudMediator::RefusedTravels();
    runtime.Start();
    bool reachedPlay = false;
    while (runtime.gameSeconds() + 1e-6 < options.seconds && !runtime.QuitRequested() &&
           !signals.Stopped()) {
        input.BeforeFrame(runtime);
        if (autopilot) {
            autopilot->BeforeFrame(runtime);
        }
        stick.Update(runtime.events());
        runtime.Frame(kStep);
        input.AfterFrame();
        if (!reachedPlay && runtime.frames() % kPlayCheckFrames == 0) {
            reachedPlay = runtime.IsPlaying();
        }
    }
    reachedPlay = reachedPlay || runtime.IsPlaying();
    const std::optional<std::string> unsaved = SavesThatFailed(runtime);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const nlohmann::ordered_json report = GameReport::Build(runtime, wallSeconds);
    int code = 0;
    if (options.reportFile) {
        try {
            OutputFile::Write(*options.reportFile, report.dump(2) + "\n");
        } catch (const std::exception& error) {
            errors << "bellhop: the report is not saved: " << error.what() << "\n";
            code = 1;
        }
    }
    if (options.printReport) {
        out << report.dump(2) << "\n";
    }
    if (ui::HotelsHudMediator::RefusedTravels() > refusedBefore) {
        errors << "bellhop: a travel was refused: " << ui::HotelsHudMediator::LastRefusal() << "\n";
        code = 1;
    }
    if (unsaved) {
        errors << "bellhop: " << *unsaved << "\n";
        code = 1;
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
