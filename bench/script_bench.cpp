// Reading and playing an input script: linear in its steps.
#include <benchmark/benchmark.h>

#include <string>

#include "app/InputScript.h"

namespace {

using bellhop::app::InputScript;

// Steps a millisecond of game time apart, the stick turning each time.
std::string ScriptOf(int64_t steps) {
    std::string text = "[";
    for (int64_t i = 0; i < steps; ++i) {
        text += (i ? "," : "");
        text += R"({"at":)" + std::to_string(static_cast<double>(i) / 1000.0) + R"(,"stick":[)" +
                (i % 2 ? "0,1" : "1,0") + "]}";
    }
    return text + "]";
}

// Parse and play every step at a frame rate of 60 game seconds a second.
void BM_ParseAndPlayScript(benchmark::State& state) {
    const std::string text = ScriptOf(state.range(0));
    for (auto _ : state) {
        InputScript script = InputScript::Parse(text, "bench.json");
        int64_t played = 0;
        const float end = static_cast<float>(state.range(0)) / 1000.0f + 1.0f;
        for (float now = 0.0f; now <= end; now += 1.0f / 60.0f) {
            script.RunDue(now, [&](const InputScript::Step&) { ++played; });
        }
        if (played != state.range(0)) {
            state.SkipWithError("not every step played");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAndPlayScript)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
