#pragma once

#include <cstddef>
#include <memory>

#include "platform/Object.h"

namespace bellhop::core {

// Objects that were let go while one of their own functions may still be
// running (a state replaced from its own Initialize or tick, a controller
// disposed from its own callback) wait here and are freed at the end of the
// frame, when nothing of theirs is on the stack. The timer's late step
// collects; so can the frame loop.
class DeferredRelease {
public:
    static void Park(std::unique_ptr<platform::Object> object);
    // Frees everything parked so far (and whatever their destructors park).
    // Returns how many objects were freed.
    static size_t Collect();
    static size_t Count();
};

}  // namespace bellhop::core
