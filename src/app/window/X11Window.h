#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

struct SDL_Window;

namespace bellhop::app::x11 {

// While one lives, an X protocol error is noted instead of ending the
// process: Xlib's default handler prints the failed request and exits,
// which is what a GL driver that cannot load leaves a player with. One at a
// time; does nothing off X.
class ErrorTrap {
public:
    ErrorTrap();
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // The first error caught, in words ("BadValue ... on request 150.3"), or
    // empty.
    const std::string& FirstError() const;

private:
    [[maybe_unused]] void* _previous = nullptr;  // the handler before (on X)
};

// Whether a window manager runs on the window's screen (the one that would
// make it fullscreen when asked). True off X.
bool HasWindowManager(SDL_Window* window);

// The window's size as the X server has it (SDL's own record can differ
// from it when no window manager answered a request), or nothing off X.
std::optional<glm::ivec2> ServerSize(SDL_Window* window);

}  // namespace bellhop::app::x11
