#pragma once

#include <span>
#include <vector>

namespace bellhop::app {

// Frame times of a run, in milliseconds.
struct FrameTimeSummary {
    int Frames = 0;
    double MedianMs = 0.0;
    // Nearest rank: 95% of the frames took this long or less.
    double Percentile95Ms = 0.0;
    double WorstMs = 0.0;
    double MeanMs = 0.0;

    // `scratch` receives a sorted copy of the samples (kept to avoid allocating).
    static FrameTimeSummary Of(std::span<const double> milliseconds, std::vector<double>& scratch);
};

}  // namespace bellhop::app
