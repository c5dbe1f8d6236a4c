/*
 * Runs WindowRunner::Play in process on a real window and a game runtime, steering it with SDL
 * events. Each test gives Play a callback that receives the frame count; at chosen counts it
 * pushes events or notes state, and the quit event it pushes at the end is what makes Play return.
 * Most checks follow after that, on the state left in the runtime, the front end and the data
 * folder. Input, frame rate and background setting are process-wide, so the fixture puts them back
 * between tests.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "app/GameRuntime.h"
#include "app/WindowRunner.h"
#include "app/frontend/FrontEnd.h"
#include "app/window/Window.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Application.h"

namespace bellhop::app::testing {
namespace {

// Play in process, on the test content, with window events pushed between
// frames as a player would make them.
class WindowRunnerPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        BELLHOP_REQUIRE_DISPLAY();
        platform::Input::Reset();
        // Saved before the front end and the runtime exist, so these are the values from outside
        // the test.
        _rate = platform::Application::TargetFrameRate();
        _background = platform::Application::RunInBackground();
        FrontEndOptions options;
        options.Window.Width = 240;
        options.Window.Height = 320;
        options.Window.Multisamples = 0;
        options.ContentRoot = WindowContent();
        std::string reason;
        frontEnd = FrontEnd::Open(options, reason);
        ASSERT_NE(frontEnd, nullptr) << reason;
        GameRuntime::Options runtimeOptions;
        runtimeOptions.dataDir = folder / "data";
        runtimeOptions.contentRoot = WindowContent();
        runtime = std::make_unique<GameRuntime>(runtimeOptions);
    }
    void TearDown() override {
        frontEnd.reset();
        runtime.reset();
        // Restored after both objects are gone, so nothing they do while closing can overwrite the
        // saved values.
        platform::Application::SetTargetFrameRate(_rate);
        platform::Application::SetRunInBackground(_background);
        platform::Input::Reset();
    }

    void Push(SDL_Event event) { PushEvent(event); }
    // The full qualification is needed: a plain PushKey in here would find this member and not the
    // free function.
    void PushKey(Uint32 type, SDL_Scancode scancode) {
        ::bellhop::app::testing::PushKey(frontEnd->window(), type, scancode);
    }
    void PushQuit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        Push(event);
    }

    TestFolder folder;
    std::unique_ptr<FrontEnd> frontEnd;
    std::unique_ptr<GameRuntime> runtime;
    int32_t _rate = -1;
    bool _background = false;
};

// A folder that was never created gives an empty list, where directory_iterator would throw. The
// order of the entries is unspecified.
std::vector<std::filesystem::path> Pictures(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST_F(WindowRunnerPlayTest, RunsUntilTheWindowIsAskedToClose) {
    const int code = WindowRunner::Play(*runtime, *frontEnd, [&](int64_t frames) {
        // Pushed from the callback for frame 6, the quit has to stop Play before a seventh frame
        // is counted.
        if (frames == 6) {
            PushQuit();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(runtime->frames(), 6);
    // Real time: a positive delta, never more than the cap.
    EXPECT_GT(platform::Time::DeltaTime(), 0.0f);
    EXPECT_LE(platform::Time::DeltaTime(), WindowRunner::kLongestStep);
}

// The game's launch scene shows nothing for its first frames: those are run
// but not presented, so the first picture on screen is the splash screen.
TEST_F(WindowRunnerPlayTest, TheFirstPresentedFrameShowsSomething) {
    GameRuntime::Options game;
    game.dataDir = folder / "game-data";
    // Assigning alone would construct the new runtime before destroying the old one, and both
    // would be open for a moment.
    runtime.reset();  // one store open at a time
    runtime = std::make_unique<GameRuntime>(game);
    std::vector<std::pair<int64_t, bool>> presented;  // game frame, drew anything
    int64_t last = 0;
    WindowRunner::Play(*runtime, *frontEnd, [&](int64_t frames) {
        // A changed count means a frame was presented since the last callback; frames that ran
        // without being shown add no entry.
        if (frontEnd->PresentedFrames() != last) {
            last = frontEnd->PresentedFrames();
            presented.emplace_back(frames, frontEnd->DrewAnything());
        }
        if (frames == 8) {
            PushQuit();
        }
    });
    ASSERT_FALSE(presented.empty());
    EXPECT_TRUE(presented.front().second);
    EXPECT_GT(presented.front().first, 1) << "the game's first frames show nothing";
    EXPECT_EQ(presented.back().first, 8) << "once one frame is shown, every frame is";
    // Together with the last entry being 8, the count rules out gaps: if frame 3 is the first one
    // shown, 3 to 8 must give 6 entries.
    EXPECT_EQ(static_cast<int64_t>(presented.size()), 8 - presented.front().first + 1);
}

TEST_F(WindowRunnerPlayTest, MovementKeysSteerTheJoystickAndCSavesAScreenshot) {
    bool pressedWhileHeld = true;
    bool pressedAfter = true;
    const int code = WindowRunner::Play(*runtime, *frontEnd, [&](int64_t frames) {
        // Keys go down after frame 3 and are looked at after frame 5, which leaves the frames
        // between to take in the events. The release is checked two frames later in the same way.
        if (frames == 3) {
            PushKey(SDL_KEYDOWN, SDL_SCANCODE_D);
            PushKey(SDL_KEYDOWN, SDL_SCANCODE_C);
        } else if (frames == 5) {
            pressedWhileHeld = frontEnd->input().stick().IsPressed();
            PushKey(SDL_KEYUP, SDL_SCANCODE_D);
            PushKey(SDL_KEYUP, SDL_SCANCODE_C);
        } else if (frames == 7) {
            pressedAfter = frontEnd->input().stick().IsPressed();
            PushQuit();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(pressedWhileHeld);
    EXPECT_FALSE(pressedAfter);
    // ScreenshotMaker's picture, under the data folder.
    const std::vector<std::filesystem::path> pictures = Pictures(folder / "data" / "Screenshot");
    // C stays down for two frames, yet there must be one picture: holding the key does not repeat
    // the shot.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(pictures[0]), 500u);
}

// Notes the focus changes the game's components are told of.
class FocusProbe : public platform::Component {
public:
    std::vector<bool> changes;

protected:
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

TEST_F(WindowRunnerPlayTest, WindowFocusChangesReachTheGamesComponents) {
    // The test keeps a plain pointer it does not own and reads it only while Play is running.
    auto* probe =
        runtime->world().persistentScene()->CreateGameObject("Probe")->AddComponent<FocusProbe>();
    const auto focusEvent = [&](Uint8 change) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        // Names the window the event belongs to; the zeroed event would carry 0, which is no SDL
        // window's id.
        event.window.windowID = SDL_GetWindowID(frontEnd->window().NativeWindow());
        Push(event);
    };
    std::vector<bool> seenBeforeFrame5;
    const int code = WindowRunner::Play(*runtime, *frontEnd, [&](int64_t frames) {
        if (frames == 2) {
            // Both changes are pushed after the same frame. The components must hear of each in
            // order, not just of the final state, which would look like no change.
            focusEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            focusEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (frames == 4) {
            // Copied before the quit is pushed, so focus changes while closing cannot alter the
            // result.
            seenBeforeFrame5 = probe->changes;
            PushQuit();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seenBeforeFrame5, (std::vector<bool>{false, true}));
}

TEST_F(WindowRunnerPlayTest, PacesToTheFrameRateTheGameAsksFor) {
    // Set before Play starts; the checks on the window afterwards show that Play passed both
    // settings on to it.
    platform::Application::SetTargetFrameRate(30);
    platform::Application::SetRunInBackground(false);
    const auto start = std::chrono::steady_clock::now();
    WindowRunner::Play(*runtime, *frontEnd, [&](int64_t frames) {
        if (frames == 9) {
            PushQuit();
        }
    });
    // Taken from the steady clock, which clock adjustments do not move. There is no upper limit,
    // since a busy machine may take longer.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(frontEnd->window().TargetFrameRate(), 30);
    EXPECT_FALSE(frontEnd->window().RunInBackground());
    // Nine frames at 30 per second take about 0.3 s; never much less.
    EXPECT_GT(seconds, 0.2);
}

TEST_F(WindowRunnerPlayTest, WithoutARateOfTheGamesItPacesTo60) {
    // Here -1 stands for no rate requested. The rate set on the window is checked, not the elapsed
    // time, so two frames are enough.
    platform::Application::SetTargetFrameRate(-1);
    WindowRunner::Play(*runtime, *frontEnd, [&](int64_t frames) {
        if (frames == 2) {
            PushQuit();
        }
    });
    EXPECT_EQ(frontEnd->window().TargetFrameRate(), WindowRunner::kDefaultFrameRate);
}

}  // namespace
}  // namespace bellhop::app::testing
