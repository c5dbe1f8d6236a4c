#include "DisplayEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "XvfbServer.h"
#include "app/window/Window.h"

namespace bellhop::app::testing {

namespace {

std::unique_ptr<XvfbServer>& Server() {
    static std::unique_ptr<XvfbServer> server;
    return server;
}

std::string& StartFailure() {
    static std::string failure;
    return failure;
}

// gtest owns the environment once it is added.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

// Opens and closes one hidden window, so that a display without a usable
// GL 3.3 context fails here with its reason.
std::string ProbeWindow() {
    WindowOptions options;
    options.Hidden = true;
    options.Multisamples = 0;
    std::string reason;
    std::unique_ptr<Window> window = Window::Open(options, reason);
    if (!window) {
        return "cannot open a window on the test display: " + reason;
    }
    Window::KeepLoadedLibrariesResident();
    return {};
}

}  // namespace

void PushEvent(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushKey(const Window& window, Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(window.NativeWindow());
    event.key.keysym.scancode = scancode;
    PushEvent(event);
}

bool DisplayEnvironment::WindowTestsDisabled() {
    const char* value = std::getenv("BELLHOP_NO_WINDOW_TESTS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string DisplayEnvironment::Require() {
    if (Server()) {
        return {};
    }
    if (!StartFailure().empty()) {
        return StartFailure();
    }
    auto server = std::make_unique<XvfbServer>();
    std::string reason;
    if (!server->Start(reason)) {
        StartFailure() = reason;
        return reason;
    }
    ::setenv("DISPLAY", server->Display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // llvmpipe draws on the calling thread: the test frames are small, and
    // LeakSanitizer's exit scan can crash on rasteriser threads that are
    // still winding down.
    ::setenv("LP_NUM_THREADS", "0", 0);
    // Mesa's shader cache writes on a thread of its own, which can be busy
    // at exit in the same way (a screen that draws new shader variants late).
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // A window in this process opens the audio device too: SDL's dummy
    // driver, unless a test names one, so that no test loads the machine's
    // sound system (whose libraries make LeakSanitizer's exit scan crash).
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Server() = std::move(server);
    StartFailure() = ProbeWindow();
    if (!StartFailure().empty()) {
        Server().reset();
    }
    return StartFailure();
}

void DisplayEnvironment::TearDown() {
    Server().reset();
}

}  // namespace bellhop::app::testing
