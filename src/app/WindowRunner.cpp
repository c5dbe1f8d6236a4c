/*
 * Runs the game in a window for play, for a screenshot or for a benchmark, each as a loop of
 * events, one runtime frame, drawing and presenting. The runtime advances the world and the front
 * end draws it, and runtime.Start has to come before the first frame. Play measures real time and
 * Screenshot steps by a fixed amount, while the benchmark leaves the loop to the front end and
 * prints the report that comes back.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "app/Autopilot.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/OutputFile.h"
#include "app/ScriptedInput.h"
#include "app/frontend/FrontEnd.h"
#include "app/window/Window.h"
#include "platform/storage/Application.h"

namespace bellhop::app {

namespace {

using Clock = std::chrono::steady_clock;

// The game's run settings, as platform::Application holds them, on the window.
void ApplyRunSettings(Window& window) {
    // A rate of zero or less counts as no wish: -1 gives 60, while 30 stays 30. This runs every
    // frame, so the window is told only of changes.
    const int asked = platform::Application::TargetFrameRate();
    const int rate = asked > 0 ? asked : WindowRunner::kDefaultFrameRate;
    if (window.TargetFrameRate() != rate) {
        window.SetTargetFrameRate(rate);
    }
    const bool background = platform::Application::RunInBackground();
    if (window.RunInBackground() != background) {
        window.SetRunInBackground(background);
    }
}

// The format must take a double; 12.34 with "%.1f" gives 12.3. Text beyond 31 characters is cut
// off rather than written past the buffer.
std::string Number(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int WindowRunner::Play(GameRuntime& runtime, FrontEnd& frontEnd,
                       const std::function<void(int64_t frames)>& afterFrame, bool autoplay) {
    std::optional<Autopilot> autopilot;
    if (autoplay) {
        autopilot.emplace(frontEnd.input().stick());
    }
    runtime.Start();
    // Taken after Start, so the time spent starting does not count towards the first frame's
    // delta.
    Clock::time_point previous = Clock::now();
    while (true) {
        if (autopilot) {
            autopilot->BeforeFrame(runtime);
        }
        // Quit is asked first, so a game that requested it in the last frame stops without another
        // round of events, step or picture.
        if (runtime.QuitRequested() || !frontEnd.HandleEvents()) {
            break;
        }
        frontEnd.DeliverFocusChanges(runtime.world());
        ApplyRunSettings(frontEnd.window());
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - previous).count();
        previous = now;
        // A stall of 3 seconds becomes a step of 0.1; the rest is dropped, since previous has
        // already moved on.
        runtime.Frame(std::clamp(elapsed, 0.0f, kLongestStep));
        frontEnd.Render(runtime.world());
        // The launch scene takes a few frames to put up the splash screen:
        // until then nothing is drawn, and the window shows nothing rather
        // than an empty background, so the first picture is the splash.
        const bool holdBack = frontEnd.PresentedFrames() == 0 && !frontEnd.DrewAnything() &&
                              runtime.frames() < kLongestStartUpWait;
        // Once a picture has been presented nothing is held back again, so a later empty scene is
        // shown as it is. Held-back frames also skip the wait inside Present and run unpaced.
        if (!holdBack) {
            frontEnd.Present();
        }
        if (afterFrame) {
            afterFrame(runtime.frames());
        }
    }
    return 0;
}

std::optional<std::string> WindowRunner::ScreenshotFileProblem(const std::filesystem::path& file) {
    return OutputFile::Problem(file);
}

int WindowRunner::Screenshot(GameRuntime& runtime, FrontEnd& frontEnd, ScreenshotOptions options,
                             std::ostream& out) {
    // The script steers the front end's own stick (the one the keyboard
    // steers in play); HandleEvents moves it, after the frame's steps ran.
    ScriptedInput input(std::move(options.script), frontEnd.input().stick());
    runtime.Start();
    for (int frame = 1; frame <= options.frames; ++frame) {
        input.BeforeFrame(runtime);
        if (!frontEnd.HandleEvents()) {
            out << "bellhop: the window was closed at frame " << frame << " of " << options.frames
                << "; no screenshot saved\n";
            return 1;
        }
        // The delta does not depend on how long drawing took, so the game time reached at the last
        // frame follows from the frame count alone.
        runtime.Frame(HeadlessRunner::kStep);
        input.AfterFrame();
        frontEnd.Render(runtime.world());
        if (frame == options.frames) {
            try {
                // Has to come before Present: after a swap the contents of the back buffer are
                // undefined.
                frontEnd.SaveScreenshot(options.file.string());
                if (options.textsFile) {
                    OutputFile::Write(*options.textsFile,
                                      nlohmann::json(frontEnd.DrawnTexts()).dump(1) + "\n");
                }
            } catch (const std::exception& error) {
                out << "bellhop: screenshot not saved: " << error.what() << "\n";
                return 1;
            }
        }
        frontEnd.Present();
    }
    return 0;
}

int WindowRunner::BenchRender(GameRuntime& runtime, FrontEnd& frontEnd, BenchLength length,
                              std::ostream& out) {
    runtime.Start();
    // The callback runs the runtime's whole frame, not just the world's, so the times cover the
    // same work as in Play.
    const BenchReport report = frontEnd.BenchRender(
        runtime.world(), length, [&runtime](float deltaTime) { runtime.Frame(deltaTime); });
    const glm::ivec2 size = frontEnd.window().DrawableSize();
    PrintBenchReport(report, size.x, size.y, out);
    return 0;
}

void WindowRunner::PrintBenchReport(const BenchReport& report, int width, int height,
                                    std::ostream& out) {
    out << "bellhop --bench-render: " << width << "x" << height << ", "
        << Number(report.Seconds, "%.1f") << " s, " << report.Frame.Frames
        << " frames measured (the first "
        << (report.WarmUpInFrames ? std::to_string(BenchLength::kWarmUpFrames) + " frames"
                                  : std::string("second"))
        << " left out); " << report.RenderItems << " scene items, " << report.UiItems
        << " UI items, " << report.DrawCalls << " draw calls\n";
    if (report.Frame.Frames == 0) {
        out << "no frames measured: the window closed, or the run was not longer than one "
               "second\n";
        return;
    }
    // A name of twelve characters, then four columns of ten, which lines up with the heading.
    auto row = [&](const char* name, const FrameTimeSummary& summary) {
        out << name << Number(summary.MedianMs, "%10.2f")
            << Number(summary.Percentile95Ms, "%10.2f") << Number(summary.WorstMs, "%10.2f")
            << Number(summary.MeanMs, "%10.2f") << "\n";
    };
    out << "milliseconds    median  95th pct     worst      mean\n";
    row("frame       ", report.Frame);
    row("render      ", report.Render);
    // A median of 16.67 ms prints 60. The floor of 1e-6 keeps a median of zero from dividing by
    // zero.
    out << "frames per second at the median frame time: "
        << Number(1000.0 / std::max(report.Frame.MedianMs, 1e-6), "%.0f") << "\n";
}

}  // namespace bellhop::app
