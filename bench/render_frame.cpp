// Frame time of the window: the demo lobby (render list + HUD) drawn and
// presented at 1280x720, unthrottled. Needs a display (run it under
// xvfb-run for software rendering); without one it reports why and skips.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/render/FontAtlas.h"
#include "app/render/RenderDemo.h"
#include "app/render/Renderer.h"
#include "app/render/Texture.h"
#include "app/render/UiBackend.h"
#include "app/window/Window.h"

namespace {

using namespace bellhop::app;

// Args: item count, multisamples.
void BM_DemoFrame(benchmark::State& state) {
    WindowOptions options;
    options.Width = 1280;
    options.Height = 720;
    options.Resizable = false;
    options.TargetFrameRate = 0;
    options.Multisamples = static_cast<int>(state.range(1));
    std::string reason;
    std::unique_ptr<Window> window = Window::Open(options, reason);
    if (!window) {
        state.SkipWithError(("skipped, " + reason).c_str());
        return;
    }
    // The atlas is built from the demo's own texts before the UI takes a reference to it. Atlas,
    // UI, renderer and texture are all declared after the window, so they are destroyed before it.
    FontAtlas fonts;
    fonts.Build(RenderDemo::Texts());
    UiBackend ui(*window, fonts);
    Renderer renderer;
    const Texture coin = Texture::FromPixels(64, 64, RenderDemo::CoinPixels(64));
    RenderList list;
    const int items = static_cast<int>(state.range(0));
    // Read once, which holds because the window cannot be resized.
    const glm::ivec2 size = window->DrawableSize();
    const Camera camera =
        RenderDemo::SceneCamera(static_cast<float>(size.x) / static_cast<float>(size.y));

    float seconds = 0.0f;
    for (auto _ : state) {
        window->PollEvents();
        RenderDemo::BuildScene(list, seconds, items);
        renderer.Render(list, camera, size);
        ui.BeginFrame();
        // The HUD is laid out in window units while the scene uses the drawable size; the two can
        // differ on scaled displays.
        RenderDemo::DrawHud(ui.Painter(), coin, glm::vec2(window->Size()), seconds);
        ui.EndFrame();
        window->Present();
        // Scene time moves a fixed 1/60 s per iteration, however long the frame took, so frame 60
        // shows the same moment on a slow machine as on a fast one.
        seconds += 1.0f / 60.0f;
    }
    state.counters["items"] = static_cast<double>(list.Size());
    state.counters["draws"] = renderer.LastFrameStats().DrawCalls;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Wall time is used because waiting for the display or GPU does not show up as CPU time. The fps
// rate follows the same clock.
BENCHMARK(BM_DemoFrame)
    ->Args({300, 0})
    ->Args({300, 4})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
