#include "app/WebRunner.h"

#if defined(__EMSCRIPTEN__)

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/WindowRunner.h"
#include "app/frontend/FrontEnd.h"
#include "app/window/Window.h"
#include "platform/LogSink.h"
#include "platform/storage/BrowserStorage.h"

namespace bellhop::app {

namespace {

using Clock = std::chrono::steady_clock;

struct Page {
    std::unique_ptr<FrontEnd> frontEnd;
    std::unique_ptr<GameRuntime> runtime;
    Clock::time_point previous;
    bool paused = false;
    bool failed = false;
    bool playing = false;
    std::string report;
};

Page& ThePage() {
    static Page page;
    return page;
}

void ShowFailure(const std::string& message) {
    platform::LogSink::Write(platform::LogLevel::Error, message);
    // clang-format off
    EM_ASM({
        const box = document.getElementById("failure");
        if (box) { box.textContent = UTF8ToString($0); box.style.display = "block"; }
    }, message.c_str());
    // clang-format on
}

void Frame() {
    Page& page = ThePage();
    if (page.paused || page.failed) {
        return;
    }
    try {
        if (!page.frontEnd->HandleEvents()) {
            return;  // a page is closed by the browser, never by the game
        }
        page.frontEnd->DeliverFocusChanges(page.runtime->world());
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - page.previous).count();
        page.previous = now;
        page.runtime->Frame(std::clamp(elapsed, 0.0f, WindowRunner::kLongestStep));
        page.frontEnd->Render(page.runtime->world());
        page.frontEnd->Present();
    } catch (const std::exception& error) {
        page.failed = true;
        ShowFailure(std::string("bellhop: ") + error.what());
        return;
    }
    if (page.runtime->frames() == 1) {
        EM_ASM({
            if (Module.onFirstFrame)
                Module.onFirstFrame();
        });
    }
    // The page's own timing of the start: the first frame of play.
    if (!page.playing && page.runtime->IsPlaying()) {
        page.playing = true;
        EM_ASM({
            if (Module.onPlaying)
                Module.onPlaying();
        });
    }
}

// The page hidden or shown again: the game pauses, as on a phone whose app
// goes to the background, and the clock does not count the hidden time.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Page& page = ThePage();
    const bool hidden = event->hidden != 0;
    if (hidden == page.paused || !page.frontEnd) {
        return EM_FALSE;
    }
    page.paused = hidden;
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(page.frontEnd->window().NativeWindow());
    focus.window.event = hidden ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    if (hidden) {
        // The game's own focus-loss work (saving) runs now, not when the
        // page comes back.
        page.frontEnd->HandleEvents();
        page.frontEnd->DeliverFocusChanges(page.runtime->world());
        // A phone may end a hidden page without warning: the saved game
        // goes to the browser's storage now.
        platform::BrowserStorage::Persist();
    } else {
        page.previous = Clock::now();
    }
    return EM_FALSE;
}

void Open() {
    Page& page = ThePage();
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    FrontEndOptions options;
    options.Window.Width = std::max(1, static_cast<int>(cssWidth));
    options.Window.Height = std::max(1, static_cast<int>(cssHeight));
    options.Window.TargetFrameRate = 0;  // the browser paces the frames
    options.Window.Multisamples = 0;
    options.GameControllers = false;
    options.ContentRoot = WebRunner::kContentFolder;
    try {
        std::string reason;
        page.frontEnd = FrontEnd::Open(options, reason);
        if (!page.frontEnd) {
            ShowFailure("bellhop: " + reason);
            return;
        }
        GameRuntime::Options runtime;
        runtime.dataDir = WebRunner::kDataFolder;
        runtime.contentRoot = WebRunner::kContentFolder;
        // The page's audio starts suspended and wakes on the first touch or key.
        runtime.audioDevice = true;
        page.runtime = std::make_unique<GameRuntime>(runtime);
        page.runtime->Start();
    } catch (const std::exception& error) {
        ShowFailure(std::string("bellhop: ") + error.what());
        return;
    }
    page.previous = Clock::now();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

void WebRunner::Start() {
    // Where the game looks for its content when it is not told (the
    // animation library does): the preloaded folder.
    setenv("BELLHOP_CONTENT", kContentFolder, 1);
    platform::BrowserStorage::Mount(kDataFolder, Open);
}

}  // namespace bellhop::app

extern "C" {

// What the game shows, for the page's scripts and the browser test: the
// hotel, its level, the cash and the player's place, as JSON, and how many
// copies of the saved game reached the browser's storage.
EMSCRIPTEN_KEEPALIVE const char* bellhop_report() {
    bellhop::app::Page& page = bellhop::app::ThePage();
    if (!page.runtime) {
        return "null";
    }
    nlohmann::ordered_json report = bellhop::app::GameReport::Build(*page.runtime, 0.0);
    report["persisted"] = bellhop::platform::BrowserStorage::PersistedCount();
    report["persisting"] = bellhop::platform::BrowserStorage::IsPersisting();
    report["paused"] = page.paused;
    page.report = report.dump();
    return page.report.c_str();
}

}  // extern "C"

#endif
