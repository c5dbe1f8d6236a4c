#pragma once

#include "platform/Color.h"
#include "platform/ui/Rect.h"

namespace bellhop::platform {

class Graphic;

// One graphic as the renderer draws it and the event system hits it,
// resolved for this moment: where it is, its colour with every tint and
// group alpha applied, and the clip of the masks above it.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    // Canvas pixels: screen pixels (origin bottom-left) on a screen-space
    // canvas, the canvas plane on a world-space one.
    Rect rect;
    Color color = Color::White();
    bool clipped = false;
    Rect clipRect;
    // Raycast target inside groups that all block raycasts.
    bool raycastTarget = false;
};

}  // namespace bellhop::platform
