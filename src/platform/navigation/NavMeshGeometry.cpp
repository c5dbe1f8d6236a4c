/*
 * Turns boxes and triangles into the input of a navigation mesh build. A walkable box goes through
 * BoxCorners and ForEachBoxTriangle into triangles; an obstacle goes through BoxCorners and
 * ConvexHull into an outline with a height range. The walkable arrays run in parallel, nine
 * floats, one upness and one walkers entry a triangle, so they must grow together. The Add methods
 * do no range checks; BoxProblem has to be asked beforehand.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace bellhop::platform {

namespace {

using Corners = std::array<glm::vec3, 8>;

// Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
Corners BoxCorners(const glm::mat4& world, const glm::vec3& center, const glm::vec3& size) {
    // With size (2, 0, 4) around the origin, corner 5 (binary 101) is (1, 0, 2) before the matrix
    // is applied.
    Corners corners;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local = center + 0.5f * size *
                                       glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                                 (i & 4) ? 1.0f : -1.0f);
        corners[i] = glm::vec3(world * glm::vec4(local, 1.0f));
    }
    return corners;
}

// The six faces as corner quads.
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {0, 2, 6, 4},  // -x
    {1, 3, 7, 5},  // +x
    {0, 1, 5, 4},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 5, 7, 6},  // +z
}};

void Append(std::vector<float>& out, const glm::vec3& v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
}

// Calls emit(a, b, c, outwardNormal) for every non-degenerate triangle of the
// box. The normal is turned away from the box's centre, so mirrored
// transforms still give outward faces.
template <typename Emit>
void ForEachBoxTriangle(const Corners& corners, Emit&& emit) {
    glm::vec3 boxCenter(0.0f);
    for (const glm::vec3& c : corners) {
        boxCenter += c;
    }
    boxCenter /= 8.0f;
    for (const auto& face : kFaces) {
        glm::vec3 faceCenter =
            0.25f * (corners[face[0]] + corners[face[1]] + corners[face[2]] + corners[face[3]]);
        // Splits the quad along a diagonal: +y gives 2, 3, 7 and then 2, 7, 6. This needs kFaces
        // to list the corners around the rim, not crosswise.
        for (int half = 0; half < 2; ++half) {
            const glm::vec3& a = corners[face[0]];
            const glm::vec3& b = corners[face[half == 0 ? 1 : 2]];
            const glm::vec3& c = corners[face[half == 0 ? 2 : 3]];
            glm::vec3 normal = glm::cross(b - a, c - a);
            float length = glm::length(normal);
            // The length is twice the triangle's area. The four collapsed sides of a box of height
            // 0 end here instead of dividing by zero.
            if (length < 1e-9f) {
                continue;
            }
            normal /= length;
            // A flat box has no inside: its top face counts as facing up.
            glm::vec3 outward = faceCenter - boxCenter;
            // Top and bottom of a horizontal plane both pass here, so it yields four triangles,
            // all facing up.
            if (glm::dot(outward, outward) < 1e-12f) {
                normal.y = std::abs(normal.y);
            } else if (glm::dot(normal, outward) < 0.0f) {
                normal = -normal;
            }
            // Only the normal is corrected; a, b, c keep the order of kFaces, so their winding
            // does not tell the outer side.
            emit(a, b, c, normal);
        }
    }
}

// Positive for a left turn from o over a to b, zero on a line: (0, 0), (1, 0), (1, 1) gives 1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise hull (monotone chain); collinear and repeated points drop out.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // Sorting makes equal points neighbours, as unique needs; an upright box shrinks from eight
    // points to four. The coordinates must be finite, since NaN has no place in the order.
    std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return points;
    }
    std::vector<glm::vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain starts at the second-last point, as the last is already in the hull; `lower`
    // keeps the loop from popping the lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The upper chain ends on the first point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

void NavMeshGeometry::AddWalkableBox(const glm::mat4& world, const glm::vec3& center,
                                     const glm::vec3& size, Walkers walkers) {
    ForEachBoxTriangle(BoxCorners(world, center, size),
                       [this, walkers](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                       const glm::vec3& normal) {
                           Append(_walkableVertices, a);
                           Append(_walkableVertices, b);
                           Append(_walkableVertices, c);
                           // An upright box stores 1 for its top, 0 for its sides and -1 for its
                           // underside; no face is filtered out here.
                           _walkableUp.push_back(normal.y);
                           _walkableWalkers.push_back(walkers);
                       });
}

void NavMeshGeometry::AddWalkableTriangle(const glm::vec3& a, const glm::vec3& b,
                                          const glm::vec3& c) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    // Returns before anything is appended, which keeps the arrays in step and the division below
    // valid.
    if (length < 1e-9f) {
        return;
    }
    Append(_walkableVertices, a);
    Append(_walkableVertices, b);
    Append(_walkableVertices, c);
    _walkableUp.push_back(std::abs(normal.y) / length);
    _walkableWalkers.push_back(Walkers::Everyone);
}

void NavMeshGeometry::AddObstacleBox(const glm::mat4& world, const glm::vec3& center,
                                     const glm::vec3& size) {
    Corners corners = BoxCorners(world, center, size);
    Obstacle obstacle;
    obstacle.minY = corners[0].y;
    obstacle.maxY = corners[0].y;
    std::vector<glm::vec2> points;
    points.reserve(corners.size());
    for (const glm::vec3& c : corners) {
        obstacle.minY = std::min(obstacle.minY, c.y);
        obstacle.maxY = std::max(obstacle.maxY, c.y);
        points.emplace_back(c.x, c.z);
    }
    // Outline and heights are taken separately, so a tilted box counts as the upright prism around
    // it, including the space under its overhang.
    obstacle.outline = ConvexHull(std::move(points));
    _obstacles.push_back(std::move(obstacle));
}

std::optional<std::string> NavMeshGeometry::BoxProblem(const glm::mat4& world,
                                                       const glm::vec3& center,
                                                       const glm::vec3& size) {
    auto text = [](const glm::vec3& v) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "[%g, %g, %g]", static_cast<double>(v.x),
                      static_cast<double>(v.y), static_cast<double>(v.z));
        return std::string(buffer);
    };
    auto within = [](const glm::vec3& v, float limit) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
               std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
    };
    // Twice the extent is allowed because a centred box reaches only half its size to each side.
    // NaN and infinity fail `within` too.
    if (!within(size, 2.0f * kMaxExtent) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        return "field _size: " + text(size) + " must be 0 or more and at most " +
               std::to_string(static_cast<int>(2.0f * kMaxExtent)) + " units in each direction";
    }
    if (!within(center, kMaxExtent)) {
        return "field _center: " + text(center) + " lies beyond " +
               std::to_string(static_cast<int>(kMaxExtent)) + " units of the origin";
    }
    // Catches what the object's transform adds: a box 10 wide at x = 99996 has valid fields but
    // reaches 100001.
    for (const glm::vec3& corner : BoxCorners(world, center, size)) {
        if (!within(corner, kMaxExtent)) {
            return "the box reaches " + text(corner) + " in the world, beyond " +
                   std::to_string(static_cast<int>(kMaxExtent)) +
                   " units of the origin (check the object's position and scale)";
        }
    }
    return std::nullopt;
}

bool NavMeshGeometry::Bounds(glm::vec3& min, glm::vec3& max) const {
    bool any = false;
    auto take = [&](const glm::vec3& p) {
        // The first point overwrites whatever the caller passed in; without pieces, min and max
        // stay untouched. Obstacles alone give true, even while Empty() is true.
        min = any ? glm::min(min, p) : p;
        max = any ? glm::max(max, p) : p;
        any = true;
    };
    for (std::size_t i = 0; i + 2 < _walkableVertices.size(); i += 3) {
        take({_walkableVertices[i], _walkableVertices[i + 1], _walkableVertices[i + 2]});
    }
    for (const Obstacle& obstacle : _obstacles) {
        for (const glm::vec2& p : obstacle.outline) {
            take({p.x, obstacle.minY, p.y});
            take({p.x, obstacle.maxY, p.y});
        }
    }
    return any;
}

}  // namespace bellhop::platform
