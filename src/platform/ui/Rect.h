#pragma once

#include <algorithm>
#include <glm/vec2.hpp>

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// An axis-aligned rectangle: its lower-left corner and its size. In screen
// space y grows upwards, so (x, y) is the bottom-left corner.
struct Rect {
    static void Describe(TypeBuilder<Rect>& t);

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Edges included, so a point on a shared border hits both rectangles.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // The common part of two rectangles (empty, with zero size, if none).
    Rect Intersect(const Rect& other) const {
        glm::vec2 lo(std::max(x, other.x), std::max(y, other.y));
        glm::vec2 hi(std::min(xMax(), other.xMax()), std::min(yMax(), other.yMax()));
        return MinMax(lo, glm::vec2(std::max(lo.x, hi.x), std::max(lo.y, hi.y)));
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace bellhop::platform
