#pragma once

#include <cstdint>
#include <memory>

#include "app/render/UiPainter.h"

struct ImGuiContext;
typedef union SDL_Event SDL_Event;

namespace bellhop::app {

class FontAtlas;
class Window;

// The UI layer over the window: a Dear ImGui context with its SDL2 and
// OpenGL 3 backends, using the game's font atlas. Each frame: BeginFrame,
// draw with Painter() (and ImGui widgets for developer tools), EndFrame after
// the 3D frame and before the window presents. The window and the font atlas
// must outlive the backend; the atlas may be rebuilt between frames.
class UiBackend {
public:
    // Throws BellhopError when a backend cannot start.
    UiBackend(Window& window, FontAtlas& fonts);
    UiBackend(const UiBackend&) = delete;
    UiBackend& operator=(const UiBackend&) = delete;
    ~UiBackend();

    // Gives a window event to the UI (mouse and keys for developer widgets).
    void ProcessEvent(const SDL_Event& event);
    // Whether developer widgets are using the pointer or the keyboard, so the
    // game should ignore them this frame.
    bool WantsPointer() const;
    bool WantsKeyboard() const;

    void BeginFrame();
    void EndFrame();

    UiPainter& Painter() { return _painter; }

private:
    void UploadFontsIfRebuilt();
    void UploadFontTexture();
    void DeleteFontTexture();
    void ReleaseFontPixels();

    FontAtlas* _fonts;
    ImGuiContext* _context = nullptr;
    UiPainter _painter;
    uint64_t _uploadedGeneration = 0;
    // The atlas's texture on the desktop (0 in the browser, where the backend owns it).
    unsigned int _fontTexture = 0;
    bool _sdlBackend = false;
    bool _glBackend = false;
    bool _inFrame = false;
};

}  // namespace bellhop::app
