#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/frontend/BenchReport.h"
#include "app/frontend/FrontEndOptions.h"
#include "app/frontend/InlineSpriteResolver.h"
#include "app/frontend/InputBridge.h"
#include "app/frontend/SceneRenderCollector.h"
#include "app/frontend/UiSpace.h"
#include "app/render/Image.h"
#include "app/render/RenderEnvironment.h"
#include "app/render/RenderList.h"

namespace bellhop::platform {
class Camera;
class Scene;
class World;
}  // namespace bellhop::platform

namespace bellhop::app {

class CanvasDrawer;
class FontAtlas;
class GlyphTracker;
class RenderTargetPool;
class Renderer;
class SpriteTextureCache;
class UiBackend;
class UiPainter;
class Window;

// The game in a desktop window: draws whatever the world's live scenes and
// canvases hold, and turns mouse, touch, keyboard and controller input into
// the platform's pointer events and keys. One per window. A frame:
//
//     while (frontEnd->HandleEvents()) {   // input, before the world's frame
//         world.Frame(deltaTime);
//         platform::Input::EndFrame();
//         frontEnd->Render(world);          // scene, render targets, UI
//         // frontEnd->SaveScreenshot(path) here, before presenting
//         frontEnd->Present();              // swap, then the frame limiter
//     }
class FrontEnd {
public:
    // Opens the window and everything drawn on it. Without a display (or a
    // usable GL context) returns nullptr and says why in one line.
    static std::unique_ptr<FrontEnd> Open(const FrontEndOptions& options, std::string& reason);

    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;
    ~FrontEnd();

    // Drains the window's events: sets platform::Screen to the drawable
    // size, feeds the event system and platform::Input, releases everything
    // on focus loss, then moves the virtual stick. False once the window
    // has been asked to close.
    bool HandleEvents();
    // The focus gains and losses HandleEvents saw, in order, to the world's
    // components (the shop checks its offers when the game comes back) and
    // to the sound, which is silent while the game is out of focus.
    void DeliverFocusChanges(platform::World& world);
    // Draws the world as it is after its frame: the scene through every
    // camera that draws into a render texture, then through the main camera
    // onto the screen, then every canvas. The picture is in the back buffer
    // until Present.
    void Render(platform::World& world);
    void Present();
    // Frames presented so far, and when the last one was swapped to the screen.
    int64_t PresentedFrames() const { return _presented; }
    std::chrono::steady_clock::time_point LastSwap() const { return _lastSwap; }
    // Whether the last Render drew any scene item or UI item.
    bool DrewAnything() const;

    // The last rendered frame (before Present). SaveScreenshot throws
    // BellhopError naming the file when it cannot be written. The front end
    // is also platform::ScreenCapture's saver while it is open: a capture
    // asked for during the world's frame is saved at the end of the Render
    // that follows, so the file holds that frame's picture.
    Image CaptureFrame() const;
    void SaveScreenshot(const std::string& path) const;

    // Runs the game loop (events, world frame, drawing, presenting) without
    // the frame limiter for `length` (wall-clock seconds with the first
    // second left out, or a count of frames after BenchLength::kWarmUpFrames)
    // and measures frame times. Stops early if the window closes.
    // The world's frame is `world.Frame(dt)` then `Input::EndFrame()`, or
    // `frame(dt)` where the game has a frame of its own (GameRuntime::Frame);
    // dt is the real time since the last frame, at most 0.1 s.
    BenchReport BenchRender(platform::World& world, BenchLength length);
    BenchReport BenchRender(platform::World& world, BenchLength length,
                            const std::function<void(float deltaTime)>& frame);

    // More texts for the font atlas (rebuilt before the next UI frame).
    void AddTexts(std::span<const std::string> texts);
    // The picture of an inline sprite, over the default sprites/icons/<name>.png.
    void MapInlineSprite(std::string_view nameOrAsset, int index, std::filesystem::path file);
    // Drawn over the game's UI each frame (developer tools, overlays).
    void SetOverlay(std::function<void(UiPainter&)> overlay) { _overlay = std::move(overlay); }
    // The light and ground; a camera's background colour replaces the clear colour.
    void SetEnvironment(const RenderEnvironment& environment) { _environment = environment; }

    Window& window() { return *_window; }
    Renderer& renderer() { return *_renderer; }
    UiBackend& ui() { return *_ui; }
    const FontAtlas& fonts() const { return *_fonts; }
    const GlyphTracker& glyphs() const { return *_glyphs; }
    InputBridge& input() { return _input; }
    const RenderList& renderList() const { return _list; }
    size_t UiItemCount() const;
    const UiSpace& space() const { return _space; }

private:
    explicit FrontEnd(const FrontEndOptions& options);
    void UpdateSpace();
    // `world`: the camera that shows the hotel (the screen's main camera),
    // not a preview drawn into a texture.
    void RenderCamera(const platform::Camera& camera, glm::ivec2 size, bool world);
    bool ScenesChanged(const platform::World& world);

    // Declared in the order they are made; freed in reverse (GL objects
    // before the window that holds their context).
    std::unique_ptr<Window> _window;
    bool _controllers = false;
    std::unique_ptr<FontAtlas> _fonts;
    std::unique_ptr<UiBackend> _ui;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<RenderTargetPool> _targets;
    std::unique_ptr<SpriteTextureCache> _sprites;
    InlineSpriteResolver _inlineSprites;
    std::unique_ptr<GlyphTracker> _glyphs;
    std::unique_ptr<CanvasDrawer> _canvases;
    InputBridge _input;

    SceneRenderCollector _collector;
    RenderList _list;
    RenderEnvironment _environment;
    UiSpace _space;
    std::function<void(UiPainter&)> _overlay;
    int64_t _presented = 0;
    std::chrono::steady_clock::time_point _lastSwap;
    std::vector<platform::Camera*> _cameras;
    std::vector<const platform::Scene*> _scenes;
    // Pictures asked for through platform::ScreenCapture during the world's
    // frame, saved once that frame is drawn.
    std::vector<std::filesystem::path> _captures;
    std::vector<bool> _focusChanges;
    std::vector<double> _benchFrames;
    std::vector<double> _benchRenders;
    std::vector<double> _benchScratch;
};

}  // namespace bellhop::app
