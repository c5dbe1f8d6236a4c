#include "app/render/PrimitiveMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace bellhop::app {

namespace {

using Vertex = MeshData::Vertex;

uint16_t NextIndex(const MeshData& mesh) {
    return static_cast<uint16_t>(mesh.Vertices.size());
}

// A square of side 1 around `centre`, facing `normal`, wound counter-clockwise
// seen from the side the normal points to.
void AddQuad(MeshData& mesh, glm::vec3 centre, glm::vec3 normal) {
    glm::vec3 v = std::abs(normal.y) > 0.5f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0, 1, 0);
    glm::vec3 u = glm::cross(v, normal);  // cross(u, v) == normal
    uint16_t first = NextIndex(mesh);
    for (glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        mesh.Vertices.push_back({centre + 0.5f * (corner.x * u + corner.y * v), normal});
    }
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) {
        mesh.Indices.push_back(static_cast<uint16_t>(first + i));
    }
}

// One ring of a surface of revolution around Y: its radius and height, and
// the radial and vertical parts of its normal.
struct Ring {
    float Radius;
    float Y;
    float NormalRadial;
    float NormalY;
};

// Joins consecutive rings, top to bottom, into a closed band around Y. Rings
// of radius 0 (poles) produce no zero-area triangles.
void AddLathe(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    const uint16_t first = NextIndex(mesh);
    for (const Ring& ring : rings) {
        for (int i = 0; i < segments; ++i) {
            float angle =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            float s = std::sin(angle);
            float c = std::cos(angle);
            mesh.Vertices.push_back({{ring.Radius * s, ring.Y, ring.Radius * c},
                                     glm::normalize(glm::vec3(ring.NormalRadial * s, ring.NormalY,
                                                              ring.NormalRadial * c))});
        }
    }
    auto at = [&](size_t ring, int i) {
        return static_cast<uint16_t>(first + ring * segments + static_cast<size_t>(i % segments));
    };
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const size_t upper = r;
        const size_t lower = r + 1;
        for (int i = 0; i < segments; ++i) {
            if (rings[lower].Radius > 0.0f) {
                for (uint16_t index : {at(lower, i), at(lower, i + 1), at(upper, i + 1)}) {
                    mesh.Indices.push_back(index);
                }
            }
            if (rings[upper].Radius > 0.0f) {
                for (uint16_t index : {at(lower, i), at(upper, i + 1), at(upper, i)}) {
                    mesh.Indices.push_back(index);
                }
            }
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float radius, float y, float facing, int segments) {
    const uint16_t centre = NextIndex(mesh);
    const glm::vec3 normal(0.0f, facing, 0.0f);
    mesh.Vertices.push_back({{0.0f, y, 0.0f}, normal});
    for (int i = 0; i < segments; ++i) {
        float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        mesh.Vertices.push_back({{radius * std::sin(angle), y, radius * std::cos(angle)}, normal});
    }
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<uint16_t>(centre + 1 + i);
        auto b = static_cast<uint16_t>(centre + 1 + (i + 1) % segments);
        mesh.Indices.push_back(centre);
        mesh.Indices.push_back(facing > 0.0f ? a : b);
        mesh.Indices.push_back(facing > 0.0f ? b : a);
    }
}

// Rings of a hemisphere of `radius` centred at height `centreY`, from its
// pole (top or bottom) to its equator or back.
void AddHemisphereRings(std::vector<Ring>& rings, float radius, float centreY, int steps,
                        bool top) {
    for (int j = 0; j <= steps; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(steps);
        // Polar angle from +Y: 0..90 degrees for the top half, 90..180 for the bottom.
        float polar = glm::half_pi<float>() * (top ? t : 1.0f + t);
        float s = std::sin(polar);
        float c = std::cos(polar);
        rings.push_back({radius * s, centreY + radius * c, s, c});
    }
}

}  // namespace

MeshData PrimitiveMeshBuilder::Build(PrimitiveShape shape, int segments) {
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Cylinder:
            return Cylinder(segments);
        case PrimitiveShape::Sphere:
            return Sphere(segments);
        case PrimitiveShape::Capsule:
            return Capsule(segments);
        case PrimitiveShape::Plane:
            return Plane();
    }
    return Box();
}

MeshData PrimitiveMeshBuilder::Box() {
    MeshData mesh;
    for (glm::vec3 normal : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                             glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        AddQuad(mesh, 0.5f * normal, normal);
    }
    return mesh;
}

MeshData PrimitiveMeshBuilder::Plane() {
    MeshData mesh;
    AddQuad(mesh, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    return mesh;
}

MeshData PrimitiveMeshBuilder::Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    AddLathe(mesh, {{0.5f, 0.5f, 1.0f, 0.0f}, {0.5f, -0.5f, 1.0f, 0.0f}}, segments);
    AddDisc(mesh, 0.5f, 0.5f, 1.0f, segments);
    AddDisc(mesh, 0.5f, -0.5f, -1.0f, segments);
    return mesh;
}

MeshData PrimitiveMeshBuilder::Sphere(int segments) {
    segments = std::max(segments, 4);
    const int steps = std::max(segments / 4, 1);
    std::vector<Ring> rings;
    AddHemisphereRings(rings, 0.5f, 0.0f, steps, true);
    rings.pop_back();  // the equator is the first ring of the lower half
    AddHemisphereRings(rings, 0.5f, 0.0f, steps, false);
    MeshData mesh;
    AddLathe(mesh, rings, segments);
    return mesh;
}

MeshData PrimitiveMeshBuilder::Capsule(int segments) {
    segments = std::max(segments, 4);
    const int steps = std::max(segments / 4, 1);
    constexpr float kRadius = 0.25f;
    std::vector<Ring> rings;
    // Two hemispheres; the band between their equators is the straight part.
    AddHemisphereRings(rings, kRadius, 0.5f - kRadius, steps, true);
    AddHemisphereRings(rings, kRadius, -0.5f + kRadius, steps, false);
    MeshData mesh;
    AddLathe(mesh, rings, segments);
    return mesh;
}

}  // namespace bellhop::app
