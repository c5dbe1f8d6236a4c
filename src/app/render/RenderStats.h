#pragma once

namespace bellhop::app {

// What the renderer did in its last frame (for the developer overlay).
struct RenderStats {
    int Items = 0;
    // Items (and shadows) left out because they lie outside the view.
    int CulledItems = 0;
    int TransparentItems = 0;
    int BlobShadows = 0;
    int DrawCalls = 0;
};

}  // namespace bellhop::app
