// The HUD writes the cash balance and price labels every time they change,
// and tweens evaluate a curve every frame: what these cost.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "utilities/ColorUtil.h"
#include "utilities/Easing.h"
#include "utilities/MathUtil.h"
#include "utilities/StringUtil.h"

namespace {

using bellhop::utilities::ColorUtil;
using bellhop::utilities::Ease;
using bellhop::utilities::Easing;
using bellhop::utilities::MathUtil;
using bellhop::utilities::StringUtil;

// The cash runs 1, 8, 57, 400, 2801 and so on, so labels of many lengths are formatted. The modulo
// keeps it between 1 and 9,000,000,000, and the product before it reaches at most 63,000,000,000,
// which needs the 64-bit type.
void BM_NiceCash(benchmark::State& state) {
    int64_t cash = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathUtil::NiceCash(cash));
        cash = cash * 7 % 9'000'000'000 + 1;
    }
}
BENCHMARK(BM_NiceCash);

void BM_TimeToHMS(benchmark::State& state) {
    float seconds = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathUtil::TimeToHMS(seconds));
        // Goes back to zero only after a value above 90000 has been formatted, so a sweep runs
        // past 25 hours.
        seconds = seconds > 90000.0f ? 0.0f : seconds + 37.3f;
    }
}
BENCHMARK(BM_TimeToHMS);

void BM_ColorString(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColorUtil::ColorString("+1", bellhop::platform::Color::Green()));
    }
}
BENCHMARK(BM_ColorString);

void BM_PrepareTextForBubble(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtil::PrepareTextForBubble(
            "The room was lovely but the toilet queue was far too long for me", 3, 16, "..."));
    }
}
BENCHMARK(BM_PrepareTextForBubble);

void BM_EaseEvaluate(benchmark::State& state) {
    float k = 0.0f;
    int kind = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Easing::Evaluate(static_cast<Ease>(kind), k));
        // The modulo keeps the cast below Count, and the curve changes on each pass together with
        // k. After 77 steps k is about 1.001, so one value just past the end is evaluated before
        // the reset.
        kind = (kind + 1) % Easing::Count;
        k = k >= 1.0f ? 0.0f : k + 0.013f;
    }
}
BENCHMARK(BM_EaseEvaluate);

void BM_RandomSystemInt(benchmark::State& state) {
    MathUtil::InitSeed(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathUtil::RandomSystem(0, 99));
    }
}
BENCHMARK(BM_RandomSystemInt);

}  // namespace
