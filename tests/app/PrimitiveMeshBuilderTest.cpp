/*
 * Checks the generated meshes against what geometry demands of them: bounds, unit normals, outward
 * winding and, for the solids, a closed surface with the right volume. The fixture builds the mesh
 * for the current row of the shape table, and every test reads that mesh through its index buffer.
 * The bounds and winding tests run on all rows, the closed-surface test on all but the last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <ostream>
#include <tuple>

#include "app/render/PrimitiveMeshBuilder.h"

namespace bellhop::app {
namespace {

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    glm::vec3 halfExtent;  // of the bounding box, centred on the origin
    double volume;  // of the ideal solid (facets make it a little smaller); 0 for open shapes
};

// Test names in CTest show the case's name, not its bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

// The plane must stay last, because the Solids suite drops the final row. A new solid goes above
// it.
const ShapeCase kShapes[] = {
    {"Box", PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}, 1.0},
    {"Cylinder", PrimitiveShape::Cylinder, {0.5f, 0.5f, 0.5f}, glm::pi<double>() / 4.0},
    {"Sphere", PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}, glm::pi<double>() / 6.0},
    // Radius 0.25: a straight part of 0.5 plus two half spheres.
    {"Capsule",
     PrimitiveShape::Capsule,
     {0.25f, 0.5f, 0.25f},
     glm::pi<double>() * 0.0625 * 0.5 + 4.0 / 3.0 * glm::pi<double>() * 0.015625},
    {"Plane", PrimitiveShape::Plane, {0.5f, 0.0f, 0.5f}, 0.0},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    // Looks a corner up through the index buffer: triangle 2, corner 1 is Indices[7].
    glm::vec3 Corner(size_t triangle, int k) const {
        return _mesh.Vertices[_mesh.Indices[triangle * 3 + static_cast<size_t>(k)]].Position;
    }
    MeshData _mesh = PrimitiveMeshBuilder::Build(GetParam().shape);
};

TEST_P(PrimitiveMeshTest, FillsItsDocumentedBoundsWithUnitNormals) {
    // The limits start inverted, so the first vertex replaces both.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const MeshData::Vertex& vertex : _mesh.Vertices) {
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
        EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-5f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Comparing both ends also proves the mesh is centred; for the plane, a y extent of 0
        // means it must be flat.
        EXPECT_NEAR(high[axis], GetParam().halfExtent[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(low[axis], -GetParam().halfExtent[axis], 1e-5f) << "axis " << axis;
    }
}

TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardAlongTheirNormals) {
    ASSERT_EQ(_mesh.Indices.size() % 3, 0u);
    // The indices are checked before Corner uses them, since it reads the vertices without a range
    // check.
    for (uint16_t index : _mesh.Indices) {
        ASSERT_LT(index, _mesh.Vertices.size());
    }
    for (size_t t = 0; t < _mesh.Indices.size() / 3; ++t) {
        glm::vec3 a = Corner(t, 0);
        // The cross product is as long as twice the triangle's area, and its direction follows the
        // winding.
        glm::vec3 face = glm::cross(Corner(t, 1) - a, Corner(t, 2) - a);
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t << " has no area";
        glm::vec3 normals(0.0f);
        for (int k = 0; k < 3; ++k) {
            // Only the sign of the dot product matters below, so the sum need not be averaged.
            normals += _mesh.Vertices[_mesh.Indices[t * 3 + static_cast<size_t>(k)]].Normal;
        }
        // Counter-clockwise seen from outside: back-face culling keeps these.
        EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t;
    }
}

using PrimitiveSolidTest = PrimitiveMeshTest;

// The alias gives the same fixture a second suite name, so this test can be instantiated with rows
// of its own.
TEST_P(PrimitiveSolidTest, IsClosedAndEnclosesItsVolume) {
    // Every edge, matched by position, is used once in each direction.
    using Key = std::tuple<long, long, long>;
    auto key = [](glm::vec3 p) {
        // Vertices may share a place yet differ in normal, so edges are matched on positions
        // rounded to 0.0001: 0.5 becomes 5000.
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0.0;
    for (size_t t = 0; t < _mesh.Indices.size() / 3; ++t) {
        for (int k = 0; k < 3; ++k) {
            ++edges[{key(Corner(t, k)), key(Corner(t, (k + 1) % 3))}];
        }
        // Adds the signed volume of the tetrahedron from the origin to this triangle. Over a
        // closed surface wound outward, the sum is the enclosed volume.
        volume += glm::dot(Corner(t, 0), glm::cross(Corner(t, 1), Corner(t, 2))) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
        // Both ends round to the same point, so this edge would be its own reverse and prove
        // nothing.
        if (edge.first == edge.second) {
            continue;
        }
        auto reverse = edges.find({edge.second, edge.first});
        ASSERT_TRUE(reverse != edges.end() && reverse->second == count) << "open edge";
    }
    // Flat facets cut inside a curved surface, hence up to 5 percent less is accepted; the tiny
    // margin above is for rounding. For the box that means 0.95 to 1.0001.
    EXPECT_GT(volume, GetParam().volume * 0.95);
    EXPECT_LE(volume, GetParam().volume * 1.0001);
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so the
// table's names must be too.
auto ShapeName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest, ::testing::ValuesIn(kShapes), ShapeName);
// The plane is open.
INSTANTIATE_TEST_SUITE_P(Solids, PrimitiveSolidTest,
                         ::testing::ValuesIn(std::begin(kShapes), std::end(kShapes) - 1),
                         ShapeName);

}  // namespace
}  // namespace bellhop::app
