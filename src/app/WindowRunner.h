#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/InputScript.h"
#include "app/frontend/BenchReport.h"

namespace bellhop::app {

class FrontEnd;
class GameRuntime;

// The game in the desktop window, three ways. Each starts the runtime's
// launch scene and drives the same frame as the headless runner
// (GameRuntime::Frame: the world's frame, the end of the input frame, the
// parked objects freed), followed by the front end's drawing; they differ in
// the clock, the input and when they stop.
//
//  - Play: the real clock; each frame's delta is the real time since the
//    last one, at most kLongestStep. Window, mouse, touch, keyboard and
//    controller input through the front end. The frame rate and background
//    settings the game asks for (platform::Application) are applied to the
//    window every frame. Runs until the window is closed.
//  - Screenshot: the headless runner's fixed step on a fixed-clock runtime,
//    with the input script applied as the headless runner applies it
//    (ScriptedInput, steering the front end's stick); draws every frame and
//    saves the back buffer of the last one.
//  - BenchRender: Play's loop without the frame limiter, for a number of
//    wall-clock seconds or of frames, measured by FrontEnd::BenchRender.
class WindowRunner {
public:
    // The longest frame delta Play hands the game, so that a stall (a
    // dragged window, a debugger) does not jump the game ahead.
    static constexpr float kLongestStep = 0.1f;
    // The window's pace while the game asks for no rate of its own.
    static constexpr int kDefaultFrameRate = 60;
    // At start-up, frames that draw nothing are not presented, for at most
    // this many frames.
    static constexpr int64_t kLongestStartUpWait = 30;

    // Returns the process exit code (0 once the window is closed).
    // `afterFrame`, when given, is called after each frame (presented, or at
    // start-up held back while it draws nothing) with the number of frames
    // run so far (tests push window events from it). With `autoplay` the
    // autopilot steers the window's stick (the keyboard still wins) and taps
    // the screens: a demo.
    static int Play(GameRuntime& runtime, FrontEnd& frontEnd,
                    const std::function<void(int64_t frames)>& afterFrame = {},
                    bool autoplay = false);

    struct ScreenshotOptions {
        int frames = 1;
        std::filesystem::path file;
        std::optional<InputScript> script;
    };
    // 0 when the picture is saved; 1 with a message on `out` when the window
    // closed early or the file cannot be written.
    static int Screenshot(GameRuntime& runtime, FrontEnd& frontEnd, ScreenshotOptions options,
                          std::ostream& out);
    // Why `file` cannot take a screenshot (a missing or read-only folder, a
    // folder in its place), or nothing when it looks writable. Checked before
    // any frame is run.
    static std::optional<std::string> ScreenshotFileProblem(const std::filesystem::path& file);

    // Runs for `length` and prints the frame times on `out`.
    static int BenchRender(GameRuntime& runtime, FrontEnd& frontEnd, BenchLength length,
                           std::ostream& out);
    // The short table BenchRender prints.
    static void PrintBenchReport(const BenchReport& report, int width, int height,
                                 std::ostream& out);
};

}  // namespace bellhop::app
