#include "app/window/Window.h"

#include <SDL.h>

#include "app/render/GlApi.h"
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#if !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

#include "app/window/X11Window.h"
#include "platform/LogSink.h"

namespace bellhop::app {

namespace {

// SDL errors can span lines; the caller wants one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// SDL falls back to drawing off screen when no display answers; the game
// wants to know it has no display instead, unless that driver was asked for.
bool IsOffscreenFallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || IsSet("SDL_VIDEODRIVER")) {
        return false;
    }
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool SoftwareRenderer(SDL_Window* window, SDL_GLContext context) {
    // glGetString reads from the current context, so this one is made current first and stays
    // current afterwards.
    SDL_GL_MakeCurrent(window, context);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos ||
           name.find("softpipe") != std::string::npos || name.find("SWR") != std::string::npos;
}

// SDL reads these attributes when it creates a window and context, so they must be set before each
// attempt. They persist between attempts, which is why zero samples is written out too.
void SetContextAttributes(int multisamples) {
#if defined(__EMSCRIPTEN__)
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 0 ? multisamples : 0);
}

// What the display offers when a 3.3 core context cannot be made: a context
// of any version, asked for with SDL's defaults, names its version and
// renderer ("2.1 Mesa 22.3.6, llvmpipe"); empty when there is none at all.
std::string OfferedOpenGl(const char* title) {
    SDL_GL_ResetAttributes();
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    std::string offered;
    if (context != nullptr) {
        SDL_GL_MakeCurrent(window, context);
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (version != nullptr) {
            offered =
                std::string(version) + (renderer != nullptr ? std::string(", ") + renderer : "");
        }
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    return offered;
}

#if !defined(__EMSCRIPTEN__)
// Holds back what is written to standard error while it lives: the GL
// driver's own lines when it fails, which the game folds into its one line.
// What it held is written out after all when the window opens.
class StderrHold {
public:
    StderrHold() {
        std::fflush(stderr);
        _file = std::tmpfile();
        _saved = _file != nullptr ? ::dup(STDERR_FILENO) : -1;
        if (_saved >= 0) {
            ::dup2(::fileno(_file), STDERR_FILENO);
        }
    }
    StderrHold(const StderrHold&) = delete;
    StderrHold& operator=(const StderrHold&) = delete;
    ~StderrHold() { Release(true); }

    // Stops holding; the held text goes to standard error when `pass`.
    // Returns the held text.
    std::string Release(bool pass) {
        std::string held;
        if (_saved >= 0) {
            std::fflush(stderr);
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
            _saved = -1;
            std::rewind(_file);
            char chunk[512];
            size_t got = 0;
            while ((got = std::fread(chunk, 1, sizeof chunk, _file)) > 0) {
                held.append(chunk, got);
            }
            if (pass && !held.empty()) {
                std::fwrite(held.data(), 1, held.size(), stderr);
            }
        }
        if (_file != nullptr) {
            std::fclose(_file);
            _file = nullptr;
        }
        return held;
    }

private:
    std::FILE* _file = nullptr;
    int _saved = -1;
};
#endif

// A closed terminal (SIGHUP) ends the game as SDL's own SIGTERM and SIGINT
// handlers do: the window is asked to close, and the run saves and exits.
volatile std::sig_atomic_t hangUpReceived = 0;

#if !defined(__EMSCRIPTEN__)
void OnHangUp(int) {
    hangUpReceived = 1;
}

// One window at a time: the handler it replaced.
struct sigaction previousHangUp {};

// Only while no one else chose what SIGHUP does (nohup ignores it).
bool CatchHangUp() {
    struct sigaction action {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGHUP, nullptr, &previousHangUp) != 0 ||
        previousHangUp.sa_handler != SIG_DFL) {
        return false;
    }
    return ::sigaction(SIGHUP, &action, nullptr) == 0;
}
#endif

void QuitVideo() {
    // SDL counts subsystem initialisations, so this drops one video reference. The full SDL_Quit
    // runs only when no subsystem is left, so audio started elsewhere, for example, keeps working.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& reason) {
#if defined(__EMSCRIPTEN__)
    // The page's canvas is the display.
    const bool hasDisplay = true;
#else
    const bool hasDisplay =
        IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
#endif
    if (!hasDisplay) {
        reason = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
#if !defined(__EMSCRIPTEN__)
    // Mesa prints its own lines when its driver cannot load; the game says
    // what that means in one (LIBGL_DEBUG set by the player still wins).
    setenv("LIBGL_DEBUG", "quiet", 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = OneLine(std::string("no display: cannot start video: ") + SDL_GetError());
        QuitVideo();
        return nullptr;
    }
    if (IsOffscreenFallback()) {
        const char* display = std::getenv("DISPLAY");
        reason = std::string("no display: cannot connect to ") +
                 (display != nullptr ? display : "the Wayland display");
        QuitVideo();
        return nullptr;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.Resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // A driver that cannot make the context may fail an X request; that
    // must come back as a reason, not end the process.
    x11::ErrorTrap errors;
#if !defined(__EMSCRIPTEN__)
    StderrHold driverOutput;
#endif
    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext context = nullptr;
    auto create = [&](int samples) {
        SetContextAttributes(samples);
        sdlWindow = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.Width, options.Height, flags);
        context = sdlWindow != nullptr ? SDL_GL_CreateContext(sdlWindow) : nullptr;
        if (sdlWindow != nullptr && context == nullptr) {
            SDL_DestroyWindow(sdlWindow);
            sdlWindow = nullptr;
        }
    };
    // Without multisampling first: a rasteriser on the CPU pays for every
    // sample, so there frame rate matters more than smooth edges, and a
    // software context takes a tenth of a second to make, which a second
    // try would add to start-up. A hardware renderer gets the samples asked
    // for on a second try, and keeps the first window if that fails.
    create(0);
    if (context != nullptr && options.Multisamples > 0) {
        if (SoftwareRenderer(sdlWindow, context)) {
            platform::LogSink::Write(platform::LogLevel::Info,
                                     "software renderer: multisampling off");
        } else {
            SDL_Window* plainWindow = sdlWindow;
            SDL_GLContext plainContext = context;
            create(options.Multisamples);
            if (context != nullptr) {
                SDL_GL_DeleteContext(plainContext);
                SDL_DestroyWindow(plainWindow);
            } else {
                sdlWindow = plainWindow;
                context = plainContext;
            }
        }
    }
    if (context == nullptr) {
        std::string failure = errors.FirstError().empty() ? std::string(SDL_GetError())
                                                          : "X error " + errors.FirstError();
        const std::string offered = OfferedOpenGl(options.Title.c_str());
#if !defined(__EMSCRIPTEN__)
        const std::string driver = OneLine(driverOutput.Release(false));
        failure = driver.empty() ? failure : driver + "; " + failure;
#endif
        reason = OneLine("the game needs OpenGL 3.3 (core profile), and this display offers " +
                         (offered.empty() ? "no OpenGL at all (" + failure + ")"
                                          : "OpenGL " + offered + " (" + failure + ")"));
        QuitVideo();
        return nullptr;
    }

#if !defined(__EMSCRIPTEN__)
    driverOutput.Release(true);
#endif
    SDL_GL_MakeCurrent(sdlWindow, context);
    // Pacing is the frame limiter's job, not the display's.
    SDL_GL_SetSwapInterval(0);

    std::unique_ptr<Window> window(new Window());
    window->_window = sdlWindow;
    window->_glContext = context;
    window->_targetFrameRate = options.TargetFrameRate;
    window->_backgroundFrameRate = options.BackgroundFrameRate;
    window->_runInBackground = options.RunInBackground;
    window->UpdateLimiter();
    // Made windowed first, so that leaving fullscreen has a size to go back to.
    if (options.Fullscreen) {
        window->SetFullscreen(true);
    }
#if !defined(__EMSCRIPTEN__)
    hangUpReceived = 0;
    window->_catchesHangUp = CatchHangUp();
#endif

    platform::LogSink::Write(platform::LogLevel::Info,
                             std::string("OpenGL ") +
                                 reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

Window::~Window() {
#if !defined(__EMSCRIPTEN__)
    if (_catchesHangUp) {
        ::sigaction(SIGHUP, &previousHangUp, nullptr);
    }
#endif
    if (_glContext != nullptr) {
        SDL_GL_MakeCurrent(_window, nullptr);
        SDL_GL_DeleteContext(_glContext);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    QuitVideo();
}

bool Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
        if (_eventCallback) {
            _eventCallback(event);
        }
    }
    if (hangUpReceived != 0) {
        _closeRequested = true;
    }
    return !_closeRequested;
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _closeRequested = true;
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, otherwise holding F11 would flip the mode over and over.
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                ToggleFullscreen();
            }
            break;
        case SDL_WINDOWEVENT:
            // Focus and close events of other SDL windows in the process must not affect this one.
            if (event.window.windowID != SDL_GetWindowID(_window)) {
                break;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetFocused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetFocused(false);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                _closeRequested = true;
            }
            break;
        default:
            break;
    }
}

void Window::SetFocused(bool focused) {
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    // The limiter is updated before the callback runs, so code called from it sees the new pacing;
    // repeated reports of the same state stop above.
    UpdateLimiter();
    if (_focusCallback) {
        _focusCallback(focused);
    }
}

void Window::Present() {
    Swap();
    WaitForNextFrame();
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::WaitForNextFrame() {
    _limiter.Wait();
}

void Window::SetTargetFrameRate(int framesPerSecond) {
    _targetFrameRate = framesPerSecond;
    UpdateLimiter();
}

void Window::SetRunInBackground(bool runInBackground) {
    _runInBackground = runInBackground;
    UpdateLimiter();
}

int Window::EffectiveFrameRate() const {
    if (_focused || _runInBackground) {
        return std::max(_targetFrameRate, 0);
    }
    // Zero means unlimited, so a plain minimum would pick it over the background rate. Unfocused
    // and not running in the background, a background rate of 10 gives 10 for targets 0 and 60,
    // and 5 for target 5.
    if (_targetFrameRate <= 0) {
        return _backgroundFrameRate;
    }
    return std::min(_targetFrameRate, _backgroundFrameRate);
}

void Window::UpdateLimiter() {
    _limiter.SetTargetFrameRate(EffectiveFrameRate());
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) {
        return;
    }
    if (!x11::HasWindowManager(_window)) {
        CoverDisplay(fullscreen);
        return;
    }
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        platform::LogSink::Write(platform::LogLevel::Warning,
                                 std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    _fullscreen = fullscreen;
}

// With no window manager to ask, SDL would take the window to be the
// display's size while the X server keeps it as it was, and the game would
// draw a larger frame than the window shows. The window covers the display
// itself instead, without a border, and goes back to where it was.
void Window::CoverDisplay(bool cover) {
    if (cover) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &bounds) != 0) {
            platform::LogSink::Write(platform::LogLevel::Warning,
                                     std::string("cannot change fullscreen: ") + SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(_window, &_windowedPlace.x, &_windowedPlace.y);
        SDL_GetWindowSize(_window, &_windowedSize.x, &_windowedSize.y);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, bounds.x, bounds.y);
        SDL_SetWindowSize(_window, bounds.w, bounds.h);
    } else {
        SDL_SetWindowSize(_window, _windowedSize.x, _windowedSize.y);
        SDL_SetWindowPosition(_window, _windowedPlace.x, _windowedPlace.y);
        SDL_SetWindowBordered(_window, SDL_TRUE);
    }
    _fullscreen = cover;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

void Window::KeepLoadedLibrariesResident() {
#if !defined(__EMSCRIPTEN__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program reports an empty name and is skipped. RTLD_NOLOAD finds only
            // libraries already loaded, and RTLD_NODELETE keeps them mapped even after their last
            // dlclose.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                ::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace bellhop::app
