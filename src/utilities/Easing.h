#pragma once

#include "platform/Easing.h"

namespace bellhop::utilities {

// The easing curves live with the platform's tweens; the game reaches them
// here under the same names.
using Easing = platform::Easing;
using Ease = platform::Ease;

}  // namespace bellhop::utilities
