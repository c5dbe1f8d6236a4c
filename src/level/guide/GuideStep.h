#pragma once

#include <cstdint>

namespace bellhop::level {

// The basic actions the guide to the next action teaches, in the order it
// points to them. Each is done once the player has done it once; the saved
// steps are a bit per step (1 << step).
enum class GuideStep : int32_t {
    // Stand on the desk spot while guests wait.
    CheckIn = 0,
    // Walk over a pile that holds cash.
    CollectPile = 1,
    // Stand on a buy or upgrade spot the balance pays for.
    Buy = 2,
    // Stand on a dirty room's cleaning spots.
    Clean = 3,
    // Buy the first area once its level has arrived.
    BuyArea = 4,
};

inline constexpr int32_t kGuideStepCount = 5;
inline constexpr int32_t kGuideAllSteps = (1 << kGuideStepCount) - 1;

constexpr int32_t GuideBit(GuideStep step) {
    return 1 << static_cast<int32_t>(step);
}

}  // namespace bellhop::level
