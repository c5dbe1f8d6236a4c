/*
 * Catches X protocol errors and asks the X server directly about an SDL window. Both queries first
 * go through NativeOf, which yields the display and window id only when SDL runs on X11, and give
 * a neutral answer otherwise. The trap's handler is a plain function, so it passes its text on
 * through one string shared by the process. Built without BELLHOP_X11, stubs give the same neutral
 * answers.
 */
#include "app/window/X11Window.h"

#if defined(BELLHOP_X11)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace bellhop::app::x11 {

#if defined(BELLHOP_X11)

namespace {

// Emptied when a trap is set up, not when it ends.
std::string g_firstError;

// Keeps only the first error, since later ones are often its consequences. Request code 150 with
// minor code 3 ends the text in "on X request 150.3". Xlib ignores the returned value.
int NoteError(Display* display, XErrorEvent* event) {
    if (g_firstError.empty()) {
        char text[160] = {};
        XGetErrorText(display, event->error_code, text, sizeof text);
        g_firstError = std::string(text) + " on X request " +
                       std::to_string(static_cast<int>(event->request_code)) + "." +
                       std::to_string(static_cast<int>(event->minor_code));
    }
    return 0;
}

struct Native {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<Native> NativeOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to check the struct's layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return Native{info.info.x11.display, info.info.x11.window};
}

}  // namespace

ErrorTrap::ErrorTrap() {
    g_firstError.clear();
    _previous = reinterpret_cast<void*>(XSetErrorHandler(NoteError));
}

ErrorTrap::~ErrorTrap() {
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(_previous));
}

// The reference is to the shared string, so the next trap's constructor empties it: copy the text
// to keep it.
const std::string& ErrorTrap::FirstError() const {
    return g_firstError;
}

bool HasWindowManager(SDL_Window* window) {
    const std::optional<Native> native = NativeOf(window);
    if (!native) {
        return true;
    }
    // A compliant window manager names its check window on the root window.
    const Atom check = XInternAtom(native->display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above means "only if it exists": None says no client has ever created the atom.
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(native->display, DefaultRootWindow(native->display), check, 0, 1, False,
                           XA_WINDOW, &type, &format, &items, &after, &data);
    // A missing property also returns Success, but with type None and no items, so all three are
    // checked.
    const bool found = status == Success && type == XA_WINDOW && items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

std::optional<glm::ivec2> ServerSize(SDL_Window* window) {
    const std::optional<Native> native = NativeOf(window);
    if (!native) {
        return std::nullopt;
    }
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    // Zero means the request failed.
    if (XGetGeometry(native->display, native->window, &root, &x, &y, &width, &height, &border,
                     &depth) == 0) {
        return std::nullopt;
    }
    return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
}

#else

ErrorTrap::ErrorTrap() = default;
ErrorTrap::~ErrorTrap() = default;

const std::string& ErrorTrap::FirstError() const {
    static const std::string kNone;
    return kNone;
}

bool HasWindowManager(SDL_Window*) {
    return true;
}

std::optional<glm::ivec2> ServerSize(SDL_Window*) {
    return std::nullopt;
}

#endif

}  // namespace bellhop::app::x11
