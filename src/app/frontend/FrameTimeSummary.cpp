/*
 * Reduces a list of frame times to its median, 95th percentile, worst and mean from a sorted copy,
 * leaving zeros when the list is empty.
 */
#include "app/frontend/FrameTimeSummary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bellhop::app {

FrameTimeSummary FrameTimeSummary::Of(std::span<const double> milliseconds,
                                      std::vector<double>& scratch) {
    FrameTimeSummary summary;
    summary.Frames = static_cast<int>(milliseconds.size());
    if (milliseconds.empty()) {
        return summary;
    }
    scratch.assign(milliseconds.begin(), milliseconds.end());
    std::sort(scratch.begin(), scratch.end());
    const size_t n = scratch.size();
    summary.MedianMs = n % 2 == 1 ? scratch[n / 2] : 0.5 * (scratch[n / 2 - 1] + scratch[n / 2]);
    // With 30 samples the rank is 28.5 rounded up to 29, which is index 28; the clamp keeps the
    // index inside the array.
    const auto rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    summary.Percentile95Ms = scratch[std::clamp<size_t>(rank, 1, n) - 1];
    summary.WorstMs = scratch.back();
    summary.MeanMs = std::accumulate(scratch.begin(), scratch.end(), 0.0) / static_cast<double>(n);
    return summary;
}

}  // namespace bellhop::app
