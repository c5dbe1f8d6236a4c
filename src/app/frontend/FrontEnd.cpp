/*
 * Owns the window, its input and the parts that draw, and turns the world's state into a picture.
 * A frame goes through HandleEvents, the caller's step of the world, Render and Present; focus
 * changes and screenshot requests are queued on arrival and dealt with at fixed points. Render
 * leaves the finished picture in the back buffer, where screenshots read it before Present swaps.
 * Open builds the parts in order of dependence, and the destructor takes the drawing parts down
 * again. BenchRender runs the same loop itself and times it.
 */
#include "app/frontend/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>

#include "app/frontend/CameraConversion.h"
#include "app/frontend/CanvasDrawer.h"
#include "app/frontend/GlyphTracker.h"
#include "app/frontend/RenderTarget.h"
#include "app/frontend/RenderTargetPool.h"
#include "app/frontend/SpriteTextureCache.h"
#include "app/render/FontAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/Screenshot.h"
#include "app/render/UiBackend.h"
#include "app/window/Window.h"
#include "platform/LogSink.h"
#include "platform/ScreenCapture.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/content/Resources.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::app {

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the fraction; whole milliseconds would turn 16.7 into 16.
double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The longest step a benchmark's world takes, so a stall does not jump the game.
constexpr float kLongestStep = 0.1f;

}  // namespace

FrontEnd::FrontEnd(const FrontEndOptions& options) : _input(options.Stick) {
    _inlineSprites.SetContentRoot(options.ContentRoot.empty() ? platform::Resources::Root()
                                                              : options.ContentRoot);
}

// Gives null, with the cause in reason, when the window or a drawing part fails. Missing game
// controllers only lead to a warning.
std::unique_ptr<FrontEnd> FrontEnd::Open(const FrontEndOptions& options, std::string& reason) {
    std::unique_ptr<Window> window = Window::Open(options.Window, reason);
    if (!window) {
        return nullptr;
    }
    std::unique_ptr<FrontEnd> frontEnd(new FrontEnd(options));
    frontEnd->_window = std::move(window);
    try {
        if (options.GameControllers) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
                // Set only on success, so the destructor quits the subsystem only if it was
                // started here.
                frontEnd->_controllers = true;
            } else {
                platform::LogSink::Write(platform::LogLevel::Warning,
                                         std::string("no game controllers: ") + SDL_GetError());
            }
        }
        frontEnd->_fonts = std::make_unique<FontAtlas>();
        frontEnd->_glyphs = std::make_unique<GlyphTracker>(*frontEnd->_fonts);
        frontEnd->_glyphs->AddBaseTexts(options.Texts);
        frontEnd->_glyphs->RebuildIfNeeded();
        frontEnd->_ui = std::make_unique<UiBackend>(*frontEnd->_window, *frontEnd->_fonts);
        frontEnd->_renderer = std::make_unique<Renderer>();
        // Kept as the base that RenderCamera copies for each camera.
        frontEnd->_environment = frontEnd->_renderer->Environment();
        frontEnd->_targets = std::make_unique<RenderTargetPool>();
        frontEnd->_sprites = std::make_unique<SpriteTextureCache>();
        frontEnd->_canvases = std::make_unique<CanvasDrawer>(
            *frontEnd->_fonts, *frontEnd->_sprites, frontEnd->_inlineSprites, *frontEnd->_targets);
    } catch (const std::exception& error) {
        reason = error.what();
        // The partly built front end is destroyed here. _canvases, the last part made, is still
        // empty, which tells the destructor to leave the screenshot saver alone.
        return nullptr;
    }
    // The callbacks hold a plain pointer. It stays valid when the unique_ptr goes to the caller,
    // as the object itself does not move, and the destructor removes the callbacks.
    FrontEnd* self = frontEnd.get();
    // The user interface gets each event first, so its wishes for pointer and keyboard are asked
    // after it has seen the event.
    self->_window->SetEventCallback([self](const SDL_Event& event) {
        self->_ui->ProcessEvent(event);
        self->_input.HandleEvent(event, self->_space, self->_ui->WantsPointer(),
                                 self->_ui->WantsKeyboard());
    });
    self->_window->SetFocusCallback([self](bool focused) {
        if (!focused) {
            self->_input.FocusLost();
        }
        // Queued because no world is at hand while events are polled; DeliverFocusChanges passes
        // them on.
        self->_focusChanges.push_back(focused);
    });
    // Only notes the file: the frame's picture is not finished when the game asks, so Render saves
    // it at its end.
    platform::ScreenCapture::SetSaver(
        [self](const std::filesystem::path& file) { self->_captures.push_back(file); });
    self->UpdateSpace();
    return frontEnd;
}

FrontEnd::~FrontEnd() {
    if (_canvases) {  // fully open: the saver is this front end's
        platform::ScreenCapture::SetSaver(nullptr);
    }
    if (_window) {
        _window->SetEventCallback(nullptr);
        _window->SetFocusCallback(nullptr);
    }
    _input.CloseControllers();
    if (_controllers) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // GL objects go while the window's context is still there.
    _canvases.reset();
    // The canvas drawer points at the sprites and the targets, so it had to go before them.
    _sprites.reset();
    _targets.reset();
    _renderer.reset();
    _ui.reset();
}

// The drawable size is in pixels, the window size in the window system's units: on a dense screen,
// 2560x1440 against 1280x720. In _space each side is at least 1, so a window without area brings
// no zero into a ratio.
void FrontEnd::UpdateSpace() {
    const glm::ivec2 drawable = _window->DrawableSize();
    const glm::ivec2 size = _window->Size();
    _space.ScreenSize = glm::vec2(std::max(drawable.x, 1), std::max(drawable.y, 1));
    _space.WindowSize = glm::vec2(std::max(size.x, 1), std::max(size.y, 1));
    if (platform::Screen::width() != drawable.x || platform::Screen::height() != drawable.y) {
        platform::Screen::SetSize(std::max(drawable.x, 1), std::max(drawable.y, 1));
    }
}

bool FrontEnd::HandleEvents() {
    // The event callback reads _space during the polling, so it has to be right beforehand as
    // well.
    UpdateSpace();
    const bool open = _window->PollEvents();
    UpdateSpace();  // the window may have changed size
    _input.Update();
    return open && !_window->CloseRequested();
}

// Every change is delivered in its order of arrival, so a quick loss and return reaches the game
// as both, not just as the final state.
void FrontEnd::DeliverFocusChanges(platform::World& world) {
    for (bool focused : _focusChanges) {
        world.ApplicationFocus(focused);
        platform::Audio::ApplicationFocus(focused);
    }
    _focusChanges.clear();
}

// Compares the live scenes, in order, with those remembered from the last change, and remembers
// the new ones. Asking again without a change gives false.
bool FrontEnd::ScenesChanged(const platform::World& world) {
    size_t live = 0;
    bool changed = false;
    for (const auto& scene : world.scenes()) {
        if (!scene->isLive()) {
            continue;
        }
        // The length test comes first, so _scenes is not read past its end.
        if (live >= _scenes.size() || _scenes[live] != scene.get()) {
            changed = true;
        }
        ++live;
    }
    // The count catches a scene gone from the end: with A and B remembered and only A live, no
    // pair differs, but 1 is not 2.
    if (!changed && live == _scenes.size()) {
        return false;
    }
    _scenes.clear();
    for (const auto& scene : world.scenes()) {
        if (scene->isLive()) {
            _scenes.push_back(scene.get());
        }
    }
    return true;
}

void FrontEnd::RenderCamera(const platform::Camera& camera, glm::ivec2 size, bool world) {
    // A copy, so what one camera changes does not carry over to the next.
    RenderEnvironment environment = _environment;
    if (!world) {
        // The screens' previews (a character on its card) keep the plain
        // light they were made with: no floor under them to bounce light or
        // take a shadow.
        environment.BounceColour = glm::vec3(0.0f);
        environment.BlobShadowOpacity = 0.0f;
    }
    if (camera.clearFlags == platform::Camera::ClearFlags::SolidColor) {
        const platform::Color& c = camera.backgroundColor;
        environment.ClearColour = {c.r, c.g, c.b, c.a};
    }
    _renderer->SetEnvironment(environment);
    // Every camera draws the same _list, collected once per Render.
    _renderer->Render(_list, CameraConversion::ToRenderCamera(camera, glm::vec2(size)), size);
}

void FrontEnd::Render(platform::World& world) {
    UpdateSpace();
    _collector.Collect(world, _list);
    if (ScenesChanged(world)) {
        _glyphs->AddWorldTexts(world);  // a new scene: its texts in one rebuild
    }

    // Cameras with a target texture draw before the canvases, whose raw images show those textures
    // in this same frame.
    platform::Camera::SortedByDepth(_cameras);
    for (const platform::Camera* camera : _cameras) {
        if (camera->targetTexture != nullptr && camera->isActiveAndEnabled()) {
            RenderTarget& target = _targets->Get(*camera->targetTexture);
            target.Bind();
            RenderCamera(*camera, target.Size(), false);
        }
    }
    RenderTarget::BindScreen();
    const glm::ivec2 drawable = _window->DrawableSize();
    const platform::Camera* main = platform::Camera::main();
    // A main camera with a target texture belongs to the loop above, so the screen then gets the
    // background only.
    if (main != nullptr && main->targetTexture == nullptr) {
        RenderCamera(*main, drawable, true);
    } else {
        // Nothing looks at the scene: the background alone.
        static const RenderList kNothing;
        _renderer->SetEnvironment(_environment);
        _renderer->Render(kNothing, Camera{}, drawable);
    }

    // The order matters: Collect shows the texts to the glyph tracker, the atlas is rebuilt if
    // they need it, and only then does the UI frame begin.
    _canvases->Collect(main, _space, _glyphs.get());
    _glyphs->RebuildIfNeeded();
    _ui->BeginFrame();
    _canvases->Draw(_ui->Painter());
    if (_overlay) {
        _overlay(_ui->Painter());
    }
    _ui->EndFrame();
    _glyphs->EndFrame();

    // The picture is complete here and not yet swapped. A file that cannot be written costs a
    // warning, and the remaining ones are still tried.
    for (const std::filesystem::path& file : _captures) {
        try {
            SaveScreenshot(file.string());
        } catch (const std::exception& error) {
            platform::LogSink::Write(platform::LogLevel::Warning,
                                     std::string("screenshot not saved: ") + error.what());
        }
    }
    _captures.clear();
}

void FrontEnd::Present() {
    _window->Swap();
    _lastSwap = std::chrono::steady_clock::now();
    if (++_presented == 1) {
        // The first picture is on screen: now the programs it did not need.
        _renderer->PrepareShaders();
    }
    // Waiting after the swap means the pacing does not hold back a finished picture.
    _window->WaitForNextFrame();
}

// Answers for the last Render, whose list and UI items are kept until the next one.
bool FrontEnd::DrewAnything() const {
    return _list.Size() > 0 || UiItemCount() > 0;
}

Image FrontEnd::CaptureFrame() const {
    return Screenshot::ReadBackBuffer(_window->DrawableSize());
}

void FrontEnd::SaveScreenshot(const std::string& path) const {
    Screenshot::SavePng(CaptureFrame(), path);
}

// Does not rebuild the atlas itself; the next Render does so if needed.
void FrontEnd::AddTexts(std::span<const std::string> texts) {
    _glyphs->AddBaseTexts(texts);
}

void FrontEnd::MapInlineSprite(std::string_view nameOrAsset, int index,
                               std::filesystem::path file) {
    _inlineSprites.Map(nameOrAsset, index, std::move(file));
}

size_t FrontEnd::UiItemCount() const {
    return _canvases->ItemCount();
}

// For a world without a runtime: the callback must also end the input frame, which is done here by
// hand.
BenchReport FrontEnd::BenchRender(platform::World& world, BenchLength length) {
    return BenchRender(world, length, [&world](float deltaTime) {
        world.Frame(deltaTime);
        platform::Input::EndFrame();
    });
}

BenchReport FrontEnd::BenchRender(platform::World& world, BenchLength length,
                                  const std::function<void(float deltaTime)>& frame) {
    const int targetFrameRate = _window->TargetFrameRate();
    // Without a target rate the measured frames contain no waiting for the pace; the old rate is
    // put back at the end.
    _window->SetTargetFrameRate(0);
    _benchFrames.clear();
    _benchRenders.clear();
    // Room for 4096 samples in advance, so storing them does not allocate inside the run.
    _benchFrames.reserve(4096);
    _benchRenders.reserve(4096);

    const bool counted = length.frames > 0;
    const Clock::time_point start = Clock::now();
    const auto warmUp = std::chrono::seconds(1);
    const auto wallLength = std::chrono::duration<double>(length.seconds);
    // For 100 frames this is 130: frames 0 to 29 warm up and 30 to 129 are measured.
    const int64_t lastFrame = int64_t{BenchLength::kWarmUpFrames} + length.frames;
    // A length in seconds includes the warm-up, so 5 seconds leave about 4 to measure.
    auto running = [&](int64_t frames) {
        return counted ? frames < lastFrame : Clock::now() - start < wallLength;
    };
    Clock::time_point previous = start;
    BenchReport report;
    report.WarmUpInFrames = counted;
    // The process's processor time (every thread, the software rasteriser's
    // too) over the measured frames: how many cores the frames had.
    std::clock_t cpuAtWarmUp = 0;
    Clock::time_point wallAtWarmUp = start;
    bool warm = false;
    for (int64_t frames = 0; running(frames); ++frames) {
        const Clock::time_point frameStart = Clock::now();
        // Happens once, at the first measured frame, to fix the starting point for CoresUsed.
        if (!warm &&
            (counted ? frames >= BenchLength::kWarmUpFrames : frameStart - start >= warmUp)) {
            warm = true;
            cpuAtWarmUp = std::clock();
            wallAtWarmUp = frameStart;
        }
        if (!HandleEvents()) {
            break;
        }
        const float step = std::chrono::duration<float>(frameStart - previous).count();
        previous = frameStart;
        // The first step is close to zero, as previous starts out as start; it is raised to a
        // millisecond, so the game gets no empty step.
        frame(std::clamp(step, 1.0f / 1000.0f, kLongestStep));
        const Clock::time_point renderStart = Clock::now();
        Render(world);
        Present();
        const Clock::time_point frameEnd = Clock::now();
        // Goes by the frame's start, so a frame that began in the warm-up second is left out even
        // if it ended later.
        if (counted ? frames >= BenchLength::kWarmUpFrames : frameStart - start >= warmUp) {
            _benchFrames.push_back(Milliseconds(frameEnd - frameStart));
            _benchRenders.push_back(Milliseconds(frameEnd - renderStart));
        }
    }
    const double measured = std::chrono::duration<double>(Clock::now() - wallAtWarmUp).count();
    if (warm && measured > 0.0) {
        // 6 processor seconds over 4 seconds of wall clock give 1.5.
        report.CoresUsed =
            static_cast<double>(std::clock() - cpuAtWarmUp) / CLOCKS_PER_SEC / measured;
    }
    report.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    report.Frame = FrameTimeSummary::Of(_benchFrames, _benchScratch);
    report.Render = FrameTimeSummary::Of(_benchRenders, _benchScratch);
    // These counts describe the last frame drawn and are not averages over the run.
    report.RenderItems = static_cast<int>(_list.Size());
    report.UiItems = static_cast<int>(_canvases->ItemCount());
    report.DrawCalls = _renderer->LastFrameStats().DrawCalls;
    report.CulledItems = _renderer->LastFrameStats().CulledItems;
    _window->SetTargetFrameRate(targetFrameRate);
    return report;
}

}  // namespace bellhop::app
