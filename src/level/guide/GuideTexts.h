#pragma once

#include <string>

#include "level/guide/GuideStep.h"
#include "level/guide/SpotWait.h"

namespace bellhop::level {

// The guide's words: the line under the arrow for each step and the reason
// a waiting spot gives.
class GuideTexts {
public:
    static std::string StepLine(GuideStep step);
    // Empty for WaitReason::None.
    static std::string WaitLine(const SpotWait& wait);
};

}  // namespace bellhop::level
