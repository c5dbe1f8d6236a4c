/*
 * Tests the game window on a real display by putting events into SDL's queue and reading the
 * window's state after PollEvents. The fixture opens a new hidden window for each test, so focus,
 * size and callbacks do not carry over. A second group changes the environment so that no display
 * can be reached and checks how opening fails; a scope guard puts the variables back afterwards.
 */
#include <GL/glcorearb.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

#include "DisplayEnvironment.h"
#include "app/window/Window.h"
#include "app/window/X11Window.h"

namespace bellhop::app {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        BELLHOP_REQUIRE_DISPLAY();
        WindowOptions options;
        // The two rates differ so that the focus test can tell from the number alone which one is
        // in force.
        options.TargetFrameRate = 60;
        options.BackgroundFrameRate = 10;
        // Unmapped, so the X server sends no focus events of its own.
        options.Hidden = true;
        std::string reason;
        _window = Window::Open(options, reason);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use _window
        // without checking it for null.
        ASSERT_NE(_window, nullptr) << reason;
    }

    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on error. A
    // failed assertion leaves only this helper, and the calling test goes on.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // Addresses the event to this window by its ID, as SDL does for real window events.
        event.window.windowID = SDL_GetWindowID(_window->NativeWindow());
        event.window.event = static_cast<Uint8>(id);
        Push(event);
    }

    // Sends only the press, with the repeat count left at zero, so it reads as a fresh key press
    // and not as a held key.
    void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(_window->NativeWindow());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        Push(event);
    }

    std::unique_ptr<Window> _window;
};

TEST_F(WindowTest, OpensAnOpenGl33CoreContextOfTheAskedSize) {
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Joins the version into one number, so 3.3 gives 33 and 4.6 gives 46; a newer context than
    // asked for also passes.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    // The fixture sets no size, so this is the default of WindowOptions.
    EXPECT_EQ(_window->DrawableSize(), glm::ivec2(1280, 720));
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
}

TEST_F(WindowTest, HandsEveryEventToTheEventCallback) {
    std::vector<Sint32> codes;
    _window->SetEventCallback([&](const SDL_Event& event) {
        // Opening a window can leave SDL events of its own in the queue, so only the pushed kind
        // is collected.
        if (event.type == SDL_USEREVENT) {
            codes.push_back(event.user.code);
        }
    });
    for (Sint32 code : {7, 8}) {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        event.user.code = code;
        Push(event);
    }
    EXPECT_TRUE(_window->PollEvents());
    EXPECT_EQ(codes, (std::vector<Sint32>{7, 8}));
}

TEST_F(WindowTest, ReportsFocusAndThrottlesOnlyWhenNotRunningInTheBackground) {
    std::vector<bool> reported;
    _window->SetFocusCallback([&](bool focused) { reported.push_back(focused); });

    struct Case {
        bool runInBackground;
        SDL_WindowEventID event;
        bool focused;
        int frameRate;
    };
    // The order matters, because focus carries over from one row to the next. The second row loses
    // focus again and must add no report, which leaves one loss and one gain. It differs from the
    // first row only in running in the background, and that keeps the rate at 60 instead of 10.
    const Case cases[] = {
        {false, SDL_WINDOWEVENT_FOCUS_LOST, false, 10},
        {true, SDL_WINDOWEVENT_FOCUS_LOST, false, 60},
        {false, SDL_WINDOWEVENT_FOCUS_GAINED, true, 60},
    };
    for (const Case& c : cases) {
        _window->SetRunInBackground(c.runInBackground);
        PushWindowEvent(c.event);
        _window->PollEvents();
        EXPECT_EQ(_window->HasFocus(), c.focused);
        EXPECT_EQ(_window->EffectiveFrameRate(), c.frameRate)
            << "run in background " << c.runInBackground << ", focused " << c.focused;
    }
    // A repeated focus loss is not news.
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

// The tests' X server runs no window manager, as a bare X server does: the
// window must cover the display by itself, and the frame the game draws
// (the drawable size) must be the window's real size both ways.
TEST_F(WindowTest, F11CoversTheDisplayAtItsRealSizeAndComesBack) {
    // A window smaller than the display.
    _window.reset();
    WindowOptions options;
    options.Width = 320;
    options.Height = 240;
    options.Hidden = true;
    std::string reason;
    _window = Window::Open(options, reason);
    ASSERT_NE(_window, nullptr) << reason;
    const std::optional<glm::ivec2> before = x11::ServerSize(_window->NativeWindow());
    // Guards the dereferences of the optional below.
    ASSERT_TRUE(before.has_value()) << "the tests' display is an X server";
    EXPECT_EQ(*before, glm::ivec2(320, 240));
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    // If both sizes were equal, going fullscreen would change nothing that the test can measure.
    ASSERT_NE(glm::ivec2(display.w, display.h), *before) << "the display is larger than the window";

    PushKey(SDLK_F11);
    _window->PollEvents();
    EXPECT_TRUE(_window->IsFullscreen());
    // Read straight after polling, so the server must already have the new size by then. An empty
    // optional does not equal a size and fails too.
    EXPECT_EQ(x11::ServerSize(_window->NativeWindow()), glm::ivec2(display.w, display.h));
    EXPECT_EQ(_window->DrawableSize(), glm::ivec2(display.w, display.h));

    PushKey(SDLK_F11);
    _window->PollEvents();
    EXPECT_FALSE(_window->IsFullscreen());
    EXPECT_EQ(x11::ServerSize(_window->NativeWindow()), *before);
    EXPECT_EQ(_window->DrawableSize(), *before);
}

TEST_F(WindowTest, QuitEndsTheFrameLoop) {
    // Shows that the loop goes on before the quit event, so the later false comes from that event.
    EXPECT_TRUE(_window->PollEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(_window->PollEvents());
    EXPECT_TRUE(_window->CloseRequested());
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the pointer from getenv may stop being valid once the
            // variable is changed.
            _old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty optional means the variable was not set before, so it is removed again and not left
    // behind as an empty string.
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

struct NoDisplayCase {
    const char* name;
    // Null means that DISPLAY is unset for the case.
    const char* display;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowWithoutDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(WindowWithoutDisplayTest, OpenFailsWithAOneLineReason) {
    ScopedEnvironment display("DISPLAY", GetParam().display);
    // Wayland and a forced video driver would be other ways for SDL to get a window, so both
    // variables are cleared along with the change to DISPLAY.
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    std::string reason;
    std::unique_ptr<Window> window = Window::Open(WindowOptions{}, reason);
    EXPECT_EQ(window, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(reason.rfind("no display", 0), 0u) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowWithoutDisplayTest,
                         ::testing::Values(NoDisplayCase{"Unset", nullptr},
                                           // Nothing listens on this display number.
                                           NoDisplayCase{"Unreachable", ":59999"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop::app
