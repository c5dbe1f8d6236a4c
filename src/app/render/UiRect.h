#pragma once

#include <glm/vec2.hpp>

namespace bellhop::app {

// A screen rectangle in pixels, from the top-left corner of the window.
struct UiRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Centre() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
};

}  // namespace bellhop::app
