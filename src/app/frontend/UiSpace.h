#pragma once

#include <glm/vec2.hpp>

#include "app/render/UiRect.h"
#include "platform/ui/Rect.h"

namespace bellhop::app {

// The two pixel spaces the front end moves between. The scene's UI, its
// cameras and pointer events use screen pixels of the drawable area with the
// origin at the bottom-left corner, y up (platform::Screen). The painter and
// SDL's mouse use window units from the top-left corner, y down; on a
// high-DPI screen a window unit covers several drawable pixels.
struct UiSpace {
    glm::vec2 ScreenSize{1.0f};
    glm::vec2 WindowSize{1.0f};

    // Window units per screen pixel.
    glm::vec2 Scale() const { return WindowSize / ScreenSize; }

    // A scene UI rectangle as the painter draws it.
    UiRect ToPainter(const platform::Rect& rect) const {
        const glm::vec2 s = Scale();
        return {rect.x * s.x, (ScreenSize.y - rect.yMax()) * s.y, rect.width * s.x,
                rect.height * s.y};
    }
    glm::vec2 ToPainter(glm::vec2 screenPoint) const {
        const glm::vec2 s = Scale();
        return {screenPoint.x * s.x, (ScreenSize.y - screenPoint.y) * s.y};
    }
    // A mouse position (window units from the top-left) as a screen point.
    glm::vec2 FromWindow(glm::vec2 windowPoint) const {
        const glm::vec2 s = ScreenSize / WindowSize;
        return {windowPoint.x * s.x, ScreenSize.y - windowPoint.y * s.y};
    }
    // A touch position (0..1 across the window from the top-left) as a screen point.
    glm::vec2 FromNormalised(glm::vec2 normalised) const {
        return {normalised.x * ScreenSize.x, (1.0f - normalised.y) * ScreenSize.y};
    }
};

}  // namespace bellhop::app
