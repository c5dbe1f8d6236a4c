#pragma once

#include "platform/scene/Component.h"

namespace bellhop::platform {

// Clips the drawing and the raycasts of the objects below it to its own
// rectangle (the viewport of a scroll list). Masks nest by intersection.
class RectMask2D : public Component {};

}  // namespace bellhop::platform
