#pragma once

#include "app/frontend/FrameTimeSummary.h"

namespace bellhop::app {

// How long FrontEnd::BenchRender runs. The benchmarks measure wall-clock
// seconds after a warm-up second; the tests measure a fixed count of frames
// after a fixed count of warm-up frames, which no slow or loaded machine can
// shorten.
struct BenchLength {
    static constexpr int kWarmUpFrames = 30;

    static BenchLength Seconds(double seconds) { return {seconds, 0}; }
    static BenchLength Frames(int frames) { return {0.0, frames}; }

    double seconds = 0.0;
    // When above 0, the count of frames measured (and `seconds` is unused).
    int frames = 0;
};

// What FrontEnd::BenchRender measured, the warm-up left out.
struct BenchReport {
    // Whole frames: events, the world's frame, drawing and presenting.
    FrameTimeSummary Frame;
    // The front end's share: collecting, drawing and presenting.
    FrameTimeSummary Render;
    double Seconds = 0.0;
    // The process's processor seconds per second over the measured frames:
    // below the cores it may use, it waited or other programs had them.
    double CoresUsed = 0.0;
    // The warm-up that was left out: "the first second" or "the first 30 frames".
    bool WarmUpInFrames = false;
    int RenderItems = 0;
    // Of those, left out as outside the view (with the shadows), last frame.
    int CulledItems = 0;
    int UiItems = 0;
    int DrawCalls = 0;
};

}  // namespace bellhop::app
