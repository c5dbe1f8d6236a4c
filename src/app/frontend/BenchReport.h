#pragma once

#include "app/frontend/FrameTimeSummary.h"

namespace bellhop::app {

// What FrontEnd::BenchRender measured, the first second left out.
struct BenchReport {
    // Whole frames: events, the world's frame, drawing and presenting.
    FrameTimeSummary Frame;
    // The front end's share: collecting, drawing and presenting.
    FrameTimeSummary Render;
    double Seconds = 0.0;
    // The process's processor seconds per second over the measured frames:
    // below the cores it may use, it waited or other programs had them.
    double CoresUsed = 0.0;
    int RenderItems = 0;
    // Of those, left out as outside the view (with the shadows), last frame.
    int CulledItems = 0;
    int UiItems = 0;
    int DrawCalls = 0;
};

}  // namespace bellhop::app
