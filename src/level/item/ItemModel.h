#pragma once

#include "core/Observable.h"

namespace bellhop::level {

// The work state of one interaction spot: seconds of work left and the full
// work time (for the fill fraction). Whoever works on the spot counts
// Duration down and calls SetChanged.
class ItemModel : public core::Observable {
public:
    float Duration = 0.0f;
    float DurationNominal = 0.0f;
};

}  // namespace bellhop::level
