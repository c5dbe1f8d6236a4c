// The third hotel drawn in a window at full load, as BM_ThirdHotelFullFrame
// sets it up (every place but the elevator bought, three receptionists, a
// minute played in, dirty rooms cleaned and empty cabins refilled every
// half second), with its surroundings:
//
//   BM_ThirdHotelFullRender/w/h   whole frames at w x h pixels, unthrottled,
//                                 through FrontEnd::BenchRender (the first
//                                 second left out); the median and 95th
//                                 percentile are its counters.
//
// Run under xvfb-run for software rendering. BELLHOP_RENDER_SCREENSHOT=prefix
// keeps a picture of what was measured in prefix<w>x<h>.png.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HotelBench.h"
#include "app/Allocator.h"

namespace {

using namespace bellhop;

void BM_ThirdHotelFullRender(benchmark::State& state) {
    app::TuneAllocator();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::unique_ptr<app::FrontEnd> frontEnd = bench::OpenBenchWindow(state, -1, width, height);
    if (!frontEnd) {
        return;
    }
    app::BenchReport report;
    {
        bench::BenchFolder folder("hotel3render");
        bench::SaveHotelAllBought(folder.Path(), 4);
        std::unique_ptr<app::GameRuntime> runtime = bench::StartGame(folder.Path(), 5);
        for (int frame = 0; frame < 60 * 60; ++frame) {
            runtime->Frame(app::HeadlessRunner::kStep);
            if (level::GameManager* manager = bench::Manager(*runtime)) {
                bench::KeepBusy(*manager);
            }
        }
        if (!bench::Manager(*runtime)) {
            state.SkipWithError("the hotel is not being played");
            return;
        }
        int frames = 0;
        for (auto _ : state) {
            report = frontEnd->BenchRender(runtime->world(), app::BenchLength::Seconds(6.0),
                                           [&](float dt) {
                                               runtime->Frame(dt);
                                               if (++frames % 30 == 0) {
                                                   bench::KeepBusy(*bench::Manager(*runtime));
                                               }
                                           });
        }
        if (const char* prefix = std::getenv("BELLHOP_RENDER_SCREENSHOT")) {
            frontEnd->HandleEvents();
            frontEnd->Render(runtime->world());
            frontEnd->SaveScreenshot(prefix + std::to_string(width) + "x" + std::to_string(height) +
                                     ".png");
            frontEnd->Present();
        }
        runtime.reset();
    }
    bench::CountFrames(state, report);
}

BENCHMARK(BM_ThirdHotelFullRender)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
