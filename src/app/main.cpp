#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Allocator.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/OutputFile.h"
#include "app/ScriptedInput.h"
#include "app/Validation.h"
#include "app/WebRunner.h"
#include "app/WindowRunner.h"
#include "app/frontend/FrontEnd.h"
#include "app/window/Window.h"
#include "platform/LogSink.h"
#include "platform/WallClock.h"
#include "platform/content/ContentRoot.h"
#include "platform/storage/Application.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/StoredSettings.h"

namespace {

using bellhop::app::CommandLine;
using bellhop::app::Options;
using bellhop::platform::ContentRoot;

using bellhop::app::BenchLength;
using bellhop::app::FrontEnd;
using bellhop::app::GameRuntime;
using bellhop::app::WindowRunner;

// The simulated store's behaviour for --store.
std::optional<bellhop::ads::SimulatedStoreSdk::Behaviour> StoreBehaviour(const Options& options) {
    if (!options.store) {
        return std::nullopt;
    }
    bellhop::ads::SimulatedStoreSdk::Behaviour behaviour;
    behaviour.startSucceeds = *options.store != "start-fails";
    behaviour.videoReady = *options.store != "no-video";
    behaviour.watchToEnd = *options.store != "closes-early";
    return behaviour;
}

// fixedClock: a headless or screenshot run, which confirms the launch panel
// itself unless --launch-panel asks otherwise.
GameRuntime::Options RuntimeOptions(const Options& options, bool fixedClock) {
    GameRuntime::Options runtime;
    runtime.confirmLaunch = fixedClock && !options.launchPanel;
    runtime.store = StoreBehaviour(options);
    runtime.dataDir = options.dataDir;
    runtime.contentRoot = options.contentDir.value_or(std::filesystem::path());
    runtime.seed = options.seed;
    runtime.fixedClock = fixedClock;
    runtime.mute = options.mute;
    return runtime;
}

// Writes every stored key and value of the data folder as JSON; false with a
// message naming the file when it cannot be written.
bool DumpSettings(const Options& options, const std::filesystem::path& file) {
    auto folder = bellhop::platform::DataFolder::Prepare(options.dataDir.value_or(""));
    const auto lock = bellhop::platform::DataFolderLock::Acquire(folder);
    auto settings = bellhop::platform::StoredSettings::Open(folder);
    try {
        bellhop::app::OutputFile::Write(file, settings->Dump().dump(2) + "\n");
    } catch (const std::exception& error) {
        std::cerr << "bellhop: the settings dump is not saved: " << error.what() << "\n";
        return false;
    }
    return true;
}

// The calendar clock pinned for one run.
class PinnedWallClock {
public:
    explicit PinnedWallClock(const std::optional<bellhop::platform::WallClock::TimePoint>& start)
        : _pinned(start.has_value()) {
        if (start) {
            bellhop::platform::WallClock::Pin(*start);
        }
    }
    PinnedWallClock(const PinnedWallClock&) = delete;
    PinnedWallClock& operator=(const PinnedWallClock&) = delete;
    ~PinnedWallClock() {
        if (_pinned) {
            bellhop::platform::WallClock::Unpin();
        }
    }

private:
    bool _pinned;
};

int RunHeadless(const Options& options, float seconds, bool printReport) {
    bellhop::app::HeadlessRunner::Options run;
    run.seconds = seconds;
    if (options.scriptFile) {
        run.script = bellhop::app::InputScript::Load(*options.scriptFile);
    }
    if (options.reportFile) {
        run.reportFile = *options.reportFile;
    }
    run.printReport = printReport;
    run.autoplay = options.autoplay;
    int code = 0;
    {
        PinnedWallClock clock(options.now);
        GameRuntime runtime(RuntimeOptions(options, true));
        code = bellhop::app::HeadlessRunner::Run(runtime, std::move(run), std::cout);
    }  // the runtime flushes the stored settings as it goes
    if (code == 0 && options.dumpSettingsFile &&
        !DumpSettings(options, *options.dumpSettingsFile)) {
        code = 1;
    }
    return code;
}

// The window as the command line asks for it. The front end opens before the
// runtime (a failure falls back to a headless runtime of its own) and closes
// before the runtime's scenes go.
bellhop::app::FrontEndOptions FrontEndOptionsFor(const Options& options) {
    bellhop::app::FrontEndOptions frontEnd;
    frontEnd.Window.Width = options.width;
    frontEnd.Window.Height = options.height;
    frontEnd.ContentRoot = RuntimeOptions(options, false).contentRoot;
    return frontEnd;
}

// Opens the window. In sanitizer builds it then keeps every library loaded
// so far resident: SDL and the GL driver unload theirs when the window
// closes, and a leak report at exit could no longer name the library an
// allocation came from (nor apply the suppressions written for Mesa).
std::unique_ptr<FrontEnd> OpenFrontEnd(const bellhop::app::FrontEndOptions& options,
                                       std::string& reason) {
    std::unique_ptr<FrontEnd> frontEnd = FrontEnd::Open(options, reason);
#if defined(BELLHOP_SANITIZE)
    if (frontEnd) {
        bellhop::app::Window::KeepLoadedLibrariesResident();
    }
#endif
    return frontEnd;
}

// The runtime of a windowed run. Its audio device loads the sound system's
// libraries as it opens; sanitizer builds keep those resident too, as
// OpenFrontEnd does the window's.
std::unique_ptr<GameRuntime> StartWindowedRuntime(GameRuntime::Options options) {
    options.audioDevice = true;
    auto runtime = std::make_unique<GameRuntime>(options);
#if defined(BELLHOP_SANITIZE)
    bellhop::app::Window::KeepLoadedLibrariesResident();
#endif
    return runtime;
}

int Play(const Options& options) {
    std::string reason;
    std::unique_ptr<FrontEnd> frontEnd = OpenFrontEnd(FrontEndOptionsFor(options), reason);
    if (!frontEnd) {
        // Launched from a desktop menu, anything but a failure would look
        // like success; the headless demo is `--headless --autoplay`.
        std::cerr << "bellhop: cannot play in a window: " << reason << "\n";
        return 1;
    }
    auto runtime = StartWindowedRuntime(RuntimeOptions(options, false));
    // BELLHOP_FRAME_TRACE=1: when each of the first presented frames was
    // swapped to the screen (steady clock, nanoseconds) and how many UI items
    // it drew, for measuring start-up from outside (bench/first_frame.py).
    std::function<void(int64_t)> trace;
    if (std::getenv("BELLHOP_FRAME_TRACE")) {
        trace = [&frontEnd, presented = int64_t{0}](int64_t frames) mutable {
            if (frontEnd->PresentedFrames() != presented && ++presented <= 5) {
                const auto now = frontEnd->LastSwap().time_since_epoch();
                std::fprintf(
                    stderr,
                    "bellhop: frame %lld presented at %lld ns, game frame %lld, %zu UI items\n",
                    static_cast<long long>(presented),
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    static_cast<long long>(frames), frontEnd->UiItemCount());
            }
        };
    }
    const int code = WindowRunner::Play(*runtime, *frontEnd, trace, options.autoplay);
    frontEnd.reset();
    runtime.reset();  // flushes the stored settings
    return code;
}

int Screenshot(const Options& options) {
    const std::filesystem::path file = *options.screenshotFile;
    if (auto problem = WindowRunner::ScreenshotFileProblem(file)) {
        std::cerr << "bellhop: cannot write the screenshot to " << file.string() << ": " << *problem
                  << "\n";
        return 1;
    }
    WindowRunner::ScreenshotOptions run;
    run.frames = *options.frames;
    run.file = file;
    if (options.scriptFile) {
        run.script = bellhop::app::InputScript::Load(*options.scriptFile);
    }
    bellhop::app::FrontEndOptions frontEndOptions = FrontEndOptionsFor(options);
    frontEndOptions.Window.TargetFrameRate = 0;  // a fixed step: no reason to wait
    frontEndOptions.Stick = bellhop::app::ScriptedInput::StickSettings();
    std::string reason;
    std::unique_ptr<FrontEnd> frontEnd = OpenFrontEnd(frontEndOptions, reason);
    if (!frontEnd) {
        std::cerr << "bellhop: --screenshot needs a window: " << reason << "\n";
        return 1;
    }
    // A windowed run: it is heard, as play is (a disk audio driver records it).
    auto runtime = StartWindowedRuntime(RuntimeOptions(options, true));
    const int code = WindowRunner::Screenshot(*runtime, *frontEnd, std::move(run), std::cerr);
    frontEnd.reset();
    runtime.reset();
    return code;
}

int BenchRender(const Options& options) {
    std::string reason;
    std::unique_ptr<FrontEnd> frontEnd = OpenFrontEnd(FrontEndOptionsFor(options), reason);
    if (!frontEnd) {
        std::cerr << "bellhop: --bench-render needs a window: " << reason << "\n";
        return 1;
    }
    GameRuntime::Options runtimeOptions = RuntimeOptions(options, false);
    runtimeOptions.confirmLaunch = true;  // frames of the game, not of the panel
    auto runtime = std::make_unique<GameRuntime>(runtimeOptions);
    const BenchLength length = options.frames
                                   ? BenchLength::Frames(*options.frames)
                                   : BenchLength::Seconds(options.seconds.value_or(10.0f));
    const int code = WindowRunner::BenchRender(*runtime, *frontEnd, length, std::cout);
    frontEnd.reset();
    runtime.reset();
    return code;
}

int Reset(const Options& options) {
    auto folder = bellhop::platform::DataFolder::Prepare(options.dataDir.value_or(""));
    const auto lock = bellhop::platform::DataFolderLock::Acquire(folder);
    auto settings = bellhop::platform::StoredSettings::Open(folder);
    settings->DeleteAll();
    settings->Save();
    std::cout << "bellhop: the saved game in " << folder.string() << " is deleted\n";
    return 0;
}

bool NeedsContent(Options::Mode mode) {
    return mode != Options::Mode::Help && mode != Options::Mode::Version &&
           mode != Options::Mode::Reset;
}

int Run(const Options& options) {
    switch (options.mode) {
        case Options::Mode::Help:
            std::cout << CommandLine::Usage();
            return 0;
        case Options::Mode::Version:
            std::cout << "bellhop " << bellhop::platform::Application::Version() << "\n";
            return 0;
        case Options::Mode::Validate:
            return bellhop::app::Validation::Run(*options.contentDir, std::cout);
        case Options::Mode::Reset:
            return Reset(options);
        case Options::Mode::Balance: {
            bellhop::app::BalanceReport::Options balance;
            balance.outDir = *options.outDir;
            balance.secondsPerHotel = options.seconds.value_or(4200.0f);
            balance.seed = options.seed.value_or(1);
            balance.contentRoot = *options.contentDir;
            return bellhop::app::BalanceReport::Run(balance, std::cout);
        }
        case Options::Mode::Headless:
            return RunHeadless(options, options.seconds.value_or(60.0f), !options.reportFile);
        case Options::Mode::Play:
            return Play(options);
        case Options::Mode::Screenshot:
            return Screenshot(options);
        case Options::Mode::BenchRender:
            return BenchRender(options);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
    // A page has no command line: it plays. The frames run after main returns.
    (void)argc;
    (void)argv;
    bellhop::app::WebRunner::Start();
    return 0;
#endif
    bellhop::app::TuneAllocator();
    // BELLHOP_LOG=debug shows the debug lines (the autopilot's decisions).
    if (const char* level = std::getenv("BELLHOP_LOG"); level && std::string(level) == "debug") {
        bellhop::platform::LogSink::SetMinimumLevel(bellhop::platform::LogLevel::Debug);
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    bellhop::app::CommandLineError error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "bellhop: " << error.message << "\n";
        return 2;
    }
    if (options->mode == Options::Mode::Validate && options->validateDir) {
        // `validate DIR` checks that folder, whatever it holds.
        options->contentDir = options->validateDir;
    } else if (NeedsContent(options->mode)) {
        std::optional<std::filesystem::path> given;
        if (options->contentDir) {
            given = *options->contentDir;
        }
        const ContentRoot::Found content = ContentRoot::Find(given);
        if (content.root.empty()) {
            std::cerr << "bellhop: " << content.error << "\n";
            return 2;
        }
        options->contentDir = content.root.string();
    }
    // Paths that can never work are usage errors, found before anything runs.
    if (options->dataDir) {
        if (auto problem = bellhop::platform::DataFolder::UsageProblem(*options->dataDir)) {
            std::cerr << "bellhop: --data-dir: " << *options->dataDir << ": " << *problem << "\n";
            return 2;
        }
    }
    if (options->reportFile) {
        if (auto problem = bellhop::app::OutputFile::Problem(*options->reportFile)) {
            std::cerr << "bellhop: --report: cannot write " << *options->reportFile << ": "
                      << *problem << "\n";
            return 2;
        }
    }
    // As a screenshot onto a device: a file that cannot be written fails the
    // run (exit 1), found before the game plays.
    if (options->dumpSettingsFile) {
        if (auto problem = bellhop::app::OutputFile::Problem(*options->dumpSettingsFile)) {
            std::cerr << "bellhop: cannot write the settings dump to " << *options->dumpSettingsFile
                      << ": " << *problem << "\n";
            return 1;
        }
    }
    try {
        return Run(*options);
    } catch (const bellhop::app::ScriptError& scriptError) {
        std::cerr << "bellhop: script " << scriptError.what() << "\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "bellhop: " << failure.what() << "\n";
        return 1;
    }
}
