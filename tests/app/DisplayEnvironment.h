#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace bellhop::app {
class Window;
}

namespace bellhop::app::testing {

// Queues an event for the window's next HandleEvents, stamped now.
void PushEvent(SDL_Event event);
// A key press or release (SDL_KEYDOWN, SDL_KEYUP) on the window.
void PushKey(const Window& window, Uint32 type, SDL_Scancode scancode);

// The test process's X display. The first window test to ask starts a
// private Xvfb with software rendering and points DISPLAY at it; it is
// stopped when the test program ends. Tests that draw nothing never pay for
// a server.
class DisplayEnvironment : public ::testing::Environment {
public:
    // BELLHOP_NO_WINDOW_TESTS=1 turns window tests into skips.
    static bool WindowTestsDisabled();
    // Empty when the display is ready, else why it is not.
    static std::string Require();

    void TearDown() override;
};

}  // namespace bellhop::app::testing

// In a fixture's SetUp or a test body: skip when window tests are turned
// off, fail with the reason when there is no display.
#define BELLHOP_REQUIRE_DISPLAY()                                                                  \
    do {                                                                                           \
        if (::bellhop::app::testing::DisplayEnvironment::WindowTestsDisabled()) {                  \
            GTEST_SKIP() << "window tests are turned off (BELLHOP_NO_WINDOW_TESTS=1)";             \
        }                                                                                          \
        const std::string displayFailure = ::bellhop::app::testing::DisplayEnvironment::Require(); \
        if (!displayFailure.empty()) {                                                             \
            FAIL() << "no display for window tests: " << displayFailure                            \
                   << " (set BELLHOP_NO_WINDOW_TESTS=1 to skip them)";                             \
        }                                                                                          \
    } while (false)
