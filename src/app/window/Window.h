#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/window/FrameLimiter.h"
#include "app/window/WindowOptions.h"

struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace bellhop::app {

// The desktop window: an SDL2 window with an OpenGL 3.3 core context that is
// current on the thread that opened it. Swap interval 0; frames are paced by
// the frame limiter. One window at a time.
class Window {
public:
    using EventCallback = std::function<void(const SDL_Event&)>;
    using FocusCallback = std::function<void(bool focused)>;

    // Opens the window. Without a display, or when the context cannot be
    // made, returns nullptr and sets `reason` to a one-line explanation.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& reason);
    // Takes one more reference on every shared library loaded now. SDL and
    // the GL driver unload theirs when the last window closes; kept
    // resident, a leak report at exit can still name the library an
    // allocation came from (and apply the suppressions written for it).
    static void KeepLoadedLibrariesResident();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Drains the event queue. F11 toggles fullscreen, focus changes reach the
    // focus callback, and every event is handed to the event callback as it
    // came. Returns false once the window has been asked to close.
    bool PollEvents();

    // Swaps the back buffer to the screen, then waits as the frame limiter
    // says (throttled while unfocused unless running in the background).
    void Present();
    // The two halves of Present.
    void Swap();
    void WaitForNextFrame();

    void SetEventCallback(EventCallback callback) { _eventCallback = std::move(callback); }
    void SetFocusCallback(FocusCallback callback) { _focusCallback = std::move(callback); }

    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetRunInBackground(bool runInBackground);
    bool RunInBackground() const { return _runInBackground; }
    // The rate the limiter currently paces to (0 = unlimited).
    int EffectiveFrameRate() const;

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    bool IsFullscreen() const { return _fullscreen; }

    bool HasFocus() const { return _focused; }
    bool CloseRequested() const { return _closeRequested; }
    void RequestClose() { _closeRequested = true; }

    // Size in screen coordinates, the space of mouse and touch positions.
    glm::ivec2 Size() const;
    // Size of the back buffer in pixels (differs from Size on high-DPI screens).
    glm::ivec2 DrawableSize() const;

    SDL_Window* NativeWindow() const { return _window; }
    void* GlContext() const { return _glContext; }

private:
    Window() = default;
    void HandleEvent(const SDL_Event& event);
    void SetFocused(bool focused);
    void UpdateLimiter();
    void CoverDisplay(bool cover);

    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    FrameLimiter _limiter;
    EventCallback _eventCallback;
    FocusCallback _focusCallback;
    int _targetFrameRate = 60;
    int _backgroundFrameRate = 10;
    bool _runInBackground = true;
    bool _fullscreen = false;
    // Where a window that covers the display by itself goes back to.
    glm::ivec2 _windowedPlace{0};
    glm::ivec2 _windowedSize{0};
    bool _focused = true;
    bool _closeRequested = false;
#if !defined(__EMSCRIPTEN__)
    // Whether the window set SIGHUP's handler (put back when it closes); a
    // page has no signals.
    bool _catchesHangUp = false;
#endif
};

}  // namespace bellhop::app
