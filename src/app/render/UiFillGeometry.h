#pragma once

#include <array>
#include <glm/vec2.hpp>

#include "app/render/ImageFill.h"
#include "app/render/UiRect.h"

namespace bellhop::app {

// The visible part of a filled image as a triangle fan: triangles
// (Points[0], Points[i], Points[i + 1]). Texture coordinates follow the
// positions (0,0 top-left .. 1,1 bottom-right of the full rectangle).
class UiFillGeometry {
public:
    struct Point {
        glm::vec2 Position;
        glm::vec2 Uv;
    };

    // A full radial fan: centre, sweep start, four corners, sweep end.
    static constexpr int kMaxPoints = 8;

    static UiFillGeometry Build(const UiRect& rect, const ImageFill& fill);

    int Count() const { return _count; }
    const Point& operator[](int i) const { return _points[static_cast<size_t>(i)]; }
    bool Empty() const { return _count < 3; }

private:
    void AddUv(glm::vec2 uv, const UiRect& rect);

    std::array<Point, kMaxPoints> _points{};
    int _count = 0;
};

}  // namespace bellhop::app
