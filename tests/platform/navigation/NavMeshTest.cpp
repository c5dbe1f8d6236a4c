/*
 * Builds navigation meshes from small floor plans and checks the paths, surface moves and nearest
 * points they answer with. A test first fills a NavMeshGeometry with floors and obstacles, then
 * constructs a NavMesh from it; the constructor does the whole build and throws a BellhopError if
 * it cannot. Floors lie in the xz plane with their top at y = 0. The expected numbers come from
 * the agent radius of about 0.3, by which the mesh stays back from walls and floor edges, and the
 * tolerances leave room for its cells.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavTestWorld.h"

namespace bellhop::platform {
namespace {

using navtest::AddFloor;
using navtest::AddWall;
using navtest::MinClearance;
using navtest::PathLength;
using navtest::Wall;

// The wall under test, standing between two points on a 12 x 12 floor.
struct WallCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only letters
    // and digits.
    const char* name;
    float thickness;
    float height;
    float yawDegrees;
};

class PathAroundWallTest : public ::testing::TestWithParam<WallCase> {};

// The wall is 8 long, so its ends are 4 units from the straight line between the points. That line
// is 6 units, while the way round an end is at least 2 * sqrt(9 + 16) = 10; the length check
// allows 0.1 less.
TEST_P(PathAroundWallTest, PathGoesAroundAndKeepsTheAgentRadiusFromTheWall) {
    const WallCase& c = GetParam();
    Wall wall{.center = {0.0f, 0.0f},
              .length = 8.0f,
              .thickness = c.thickness,
              .height = c.height,
              .yawDegrees = c.yawDegrees};
    NavMeshGeometry geometry;
    AddFloor(geometry, 12.0f);
    AddWall(geometry, wall);
    NavMesh mesh(geometry);

    // The two points face each other across the wall, 3 units either side.
    glm::vec3 across = glm::vec3(wall.World() * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    // across is the wall's own x axis after the turn, so the points lie square to its broad side
    // at each yaw and the same length bound holds for all cases.
    glm::vec3 from = -3.0f * across;
    glm::vec3 to = 3.0f * across;
    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh.FindPath(from, to, corners), NavMesh::PathStatus::Complete);

    ASSERT_GE(corners.size(), 3u) << "a straight path would cross the wall";
    // The ends are compared exactly: FindPath has to give back the points it was asked for, not
    // places snapped to the mesh.
    EXPECT_EQ(corners.front(), from);
    EXPECT_EQ(corners.back(), to);
    // Never through the wall, and about an agent radius (0.3) away from it.
    EXPECT_GE(MinClearance(wall, corners), 0.2f);
    // Round the wall's end (4 units from the line between the points).
    EXPECT_GT(PathLength(corners), 2.0f * std::sqrt(3.0f * 3.0f + 4.0f * 4.0f) - 0.1f);
    for (const glm::vec3& corner : corners) {
        EXPECT_EQ(corner.y, 0.0f) << "floors at height 0 stay at exactly 0";
    }
}

// A default cell is 0.1 units, so the thinnest walls are half a cell thick and must still block,
// also when they run diagonally across the cells.
INSTANTIATE_TEST_SUITE_P(
    Walls, PathAroundWallTest,
    ::testing::Values(WallCase{"Thin", 0.05f, 2.5f, 0.0f}, WallCase{"Plain", 0.1f, 2.5f, 0.0f},
                      WallCase{"Thick", 0.4f, 2.5f, 0.0f}, WallCase{"Turned", 0.1f, 2.5f, 30.0f},
                      WallCase{"Diagonal", 0.05f, 2.5f, 45.0f},
                      // A counter lower than a figure blocks as well as a wall.
                      WallCase{"Low", 0.6f, 0.9f, 90.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly two corners are expected; the mesh's inner polygon borders must not show up as extra
// ones.
TEST(NavMeshTest, OpenFloorGivesAStraightPath) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 12.0f);
    NavMesh mesh(geometry);

    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh.FindPath({-4.0f, 0.0f, -3.0f}, {4.0f, 0.0f, 3.5f}, corners),
              NavMesh::PathStatus::Complete);
    EXPECT_THAT(corners,
                ::testing::ElementsAre(glm::vec3(-4.0f, 0.0f, -3.0f), glm::vec3(4.0f, 0.0f, 3.5f)));
}

TEST(NavMeshTest, PathUsesTheDoorway) {
    // A wall across the floor at x = 0 with a 1.4 wide doorway at z = 3.
    NavMeshGeometry geometry;
    AddFloor(geometry, 12.0f);
    // Covers z from -6, the floor's edge, to 2.6. The upper wall begins at 3.7 and runs past the
    // other edge, so the gap is the only way across. Less a radius of 0.3 on both sides, a path
    // can cross between about 2.9 and 3.4, inside the range checked below.
    Wall lower{.center = {0.0f, -1.7f}, .length = 8.6f};
    Wall upper{.center = {0.0f, 5.0f}, .length = 2.6f};
    AddWall(geometry, lower);
    AddWall(geometry, upper);
    NavMesh mesh(geometry);

    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh.FindPath({-3.0f, 0.0f, -2.0f}, {3.0f, 0.0f, -2.0f}, corners),
              NavMesh::PathStatus::Complete);
    EXPECT_GE(MinClearance(lower, corners), 0.2f);
    EXPECT_GE(MinClearance(upper, corners), 0.2f);
    // Where the path crosses x = 0 it is in the doorway.
    bool crossed = false;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        glm::vec3 a = corners[i - 1];
        glm::vec3 b = corners[i];
        // The ends lie on different sides, so b.x - a.x below cannot be zero. A corner at exactly
        // x = 0 counts as the positive side, so a crossing there is not seen twice.
        if ((a.x < 0.0f) != (b.x < 0.0f)) {
            // Linear interpolation: from (-1, 2) to (1, 4) in x and z this gives 2 + 2 * 1 / 2 =
            // 3.
            float z = a.z + (b.z - a.z) * (0.0f - a.x) / (b.x - a.x);
            EXPECT_NEAR(z, 3.0f, 0.4f);
            crossed = true;
        }
    }
    // Without this, a path that never changes sides would skip the check in the loop and pass.
    EXPECT_TRUE(crossed);
}

TEST(NavMeshTest, UnreachableGoalGivesAPartialPathToTheNearestReachablePoint) {
    // Two floors 2 units apart: nothing joins them.
    NavMeshGeometry geometry;
    // Covers x from -7 to -1; the other floor starts at 1.
    AddFloor(geometry, 6.0f, {-4.0f, 0.0f});
    AddFloor(geometry, 6.0f, {4.0f, 0.0f});
    NavMesh mesh(geometry);

    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, corners),
              NavMesh::PathStatus::Partial);
    // The near floor ends at -1, less the agent radius of 0.3.
    EXPECT_NEAR(corners.back().x, -1.3f, 0.15f);
    EXPECT_NEAR(corners.back().z, 0.0f, 0.15f);
}

// A 12 x 12 floor with a thin wall along z through its middle. The wall takes up x from -0.05 to
// 0.05 and z from -4 to 4, which the bounds in the tests below are reckoned from.
class WallFloorTest : public ::testing::Test {
protected:
    WallFloorTest() {
        AddFloor(geometry, 12.0f);
        AddWall(geometry, wall);
        // The mesh can be built only once the geometry is filled, hence the pointer instead of a
        // plain member.
        mesh = std::make_unique<NavMesh>(geometry);
    }

    Wall wall{.center = {0.0f, 0.0f}, .length = 8.0f, .thickness = 0.1f};
    NavMeshGeometry geometry;
    std::unique_ptr<NavMesh> mesh;
};

TEST_F(WallFloorTest, MoveAlongSurfaceStopsAtTheWall) {
    glm::vec3 end = mesh->MoveAlongSurface({-1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f});
    // The wall's near face is at x = -0.05, so a stop at one radius is about -0.35; anything
    // between -0.5 and -0.25 passes.
    EXPECT_LT(end.x, -0.05f - 0.2f) << "keeps about an agent radius off the wall";
    EXPECT_GT(end.x, -0.05f - 0.45f) << "but walks up to it";
    EXPECT_NEAR(end.z, 1.0f, 1e-3f);
    EXPECT_EQ(end.y, 0.0f);
}

// The target lies behind the wall. The move across is held back, but the part along the wall is
// carried out in full, so z still reaches 1.
TEST_F(WallFloorTest, MoveAlongSurfaceSlidesAlongTheWall) {
    glm::vec3 end = mesh->MoveAlongSurface({-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 1.0f});
    EXPECT_LT(end.x, -0.25f);
    EXPECT_NEAR(end.z, 1.0f, 1e-3f);
}

TEST_F(WallFloorTest, MoveAlongSurfaceStopsAtTheFloorEdge) {
    glm::vec3 end = mesh->MoveAlongSurface({-3.0f, 0.0f, 5.0f}, {-3.0f, 0.0f, 7.0f});
    // The floor ends at z = 6, less the radius of 0.3.
    EXPECT_NEAR(end.z, 5.7f, 0.15f);
}

TEST_F(WallFloorTest, MoveAlongSurfaceOnOpenFloorReachesTheTarget) {
    glm::vec3 end = mesh->MoveAlongSurface({-3.0f, 0.0f, 1.0f}, {-2.9f, 0.0f, 1.05f});
    // Compared exactly: a target that can be reached comes back unchanged.
    EXPECT_EQ(end, glm::vec3(-2.9f, 0.0f, 1.05f));
}

struct OnMeshCase {
    const char* name;
    glm::vec3 point;
    float tolerance;
    bool expected;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class IsOnMeshTest : public WallFloorTest, public ::testing::WithParamInterface<OnMeshCase> {};

TEST_P(IsOnMeshTest, Answers) {
    EXPECT_EQ(mesh->IsOnMesh(GetParam().point, GetParam().tolerance), GetParam().expected);
}

// The mesh ends about 0.3 from the wall and from the floor's edge. So x = -0.15, only 0.1 from the
// wall's face, is off it, while x = 6 is some 0.3 beyond the mesh's end at 5.7 and passes with a
// tolerance of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Points, IsOnMeshTest,
    ::testing::Values(OnMeshCase{"OnTheFloor", {-2.0f, 0.0f, 1.0f}, 0.05f, true},
                      OnMeshCase{"JustAbove", {-2.0f, 0.03f, 1.0f}, 0.05f, true},
                      OnMeshCase{"HighAbove", {-2.0f, 0.5f, 1.0f}, 0.05f, false},
                      OnMeshCase{"InsideTheWall", {0.0f, 0.0f, 1.0f}, 0.05f, false},
                      OnMeshCase{"WithinARadiusOfTheWall", {-0.15f, 0.0f, 1.0f}, 0.05f, false},
                      OnMeshCase{"OffTheFloor", {8.0f, 0.0f, 0.0f}, 0.05f, false},
                      OnMeshCase{"OffTheFloorButTolerated", {6.0f, 0.0f, 0.0f}, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The point is over 14 units from the mesh, so the search must not give up at a short distance.
TEST_F(WallFloorTest, ClosestPointOfAFarPointIsOnTheFloorEdge) {
    std::optional<glm::vec3> closest = mesh->ClosestPoint({20.0f, 3.0f, 1.0f});
    ASSERT_TRUE(closest.has_value());
    EXPECT_NEAR(closest->x, 5.7f, 0.15f);
    EXPECT_NEAR(closest->z, 1.0f, 0.01f);
    EXPECT_EQ(closest->y, 0.0f);
}

struct FurnitureCase {
    const char* name;
    // Full edge lengths; the test raises the box by half its height so that it stands on the
    // floor.
    glm::vec3 size;
    glm::vec3 probe;  // relative to the piece's footprint centre
};

class FurnitureTest : public ::testing::TestWithParam<FurnitureCase> {};

// Neither the top of a piece nor the floor inside it can be stood on, and a
// point there is taken out to the floor beside it.
TEST_P(FurnitureTest, IsNotWalkableOnTopOrInside) {
    const FurnitureCase& c = GetParam();
    const glm::vec3 center(2.0f, 0.0f, 1.0f);
    NavMeshGeometry geometry;
    AddFloor(geometry, 12.0f);
    geometry.AddObstacleBox(glm::mat4(1.0f), center + glm::vec3(0.0f, 0.5f * c.size.y, 0.0f),
                            c.size);
    NavMesh mesh(geometry);

    glm::vec3 probe = center + c.probe;
    EXPECT_FALSE(mesh.IsOnMesh(probe, 0.1f));
    std::optional<glm::vec3> closest = mesh.ClosestPoint(probe);
    ASSERT_TRUE(closest.has_value());
    EXPECT_EQ(closest->y, 0.0f);
    // How far the point lies beyond the footprint on each axis, negative when within it. Beside
    // the table at (2, 0, 2.3) it is 0 - 1.5 in x and 1.3 - 1 = 0.3 in z, and the larger one shows
    // the point is outside.
    glm::vec3 offset = glm::abs(*closest - center) - 0.5f * c.size;
    EXPECT_GT(std::max(offset.x, offset.z), 0.2f) << "outside the piece, a radius away";
}

// The boxes are solid from the floor up, so the space under a table counts as inside it.
INSTANTIATE_TEST_SUITE_P(
    Pieces, FurnitureTest,
    ::testing::Values(FurnitureCase{"TableTop", {3.0f, 0.8f, 2.0f}, {0.0f, 0.8f, 0.0f}},
                      FurnitureCase{"UnderATable", {3.0f, 0.8f, 2.0f}, {0.0f, 0.0f, 0.0f}},
                      FurnitureCase{"InsideACupboard", {3.0f, 2.5f, 3.0f}, {0.0f, 0.0f, 0.0f}},
                      FurnitureCase{"OnACupboard", {3.0f, 2.5f, 3.0f}, {0.0f, 2.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 10 x 10 floor for everyone with a 2-wide street piece running 20 units
// on from its south edge, overlapping it by half a unit, as the hotels'
// guest ways do.
class StreetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The floor reaches from z = -5 to 5 and the street from -24.5 to -4.5, which gives the
        // half unit of overlap.
        AddFloor(geometry, 10.0f);
        geometry.AddWalkableBox(glm::mat4(1.0f), {0.0f, -0.05f, -14.5f}, {2.0f, 0.1f, 20.0f},
                                NavMeshGeometry::Walkers::StreetWalkers);
        mesh = std::make_unique<NavMesh>(geometry);
    }
    NavMeshGeometry geometry;
    std::unique_ptr<NavMesh> mesh;
    const glm::vec3 street{0.0f, 0.0f, -22.0f};
    const glm::vec3 indoors{0.0f, 0.0f, 3.0f};
};

// One mesh serves both kinds of walker, and the walker passed with each query decides whether the
// street counts.
TEST_F(StreetTest, StreetWalkersWalkItAndTheRestKeepToTheFloor) {
    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh->FindPath(street, indoors, corners, NavMesh::Walker::Street),
              NavMesh::PathStatus::Complete);
    EXPECT_NEAR(corners.back().z, indoors.z, 1e-3f);
    EXPECT_TRUE(mesh->IsOnMesh(street, 0.05f, NavMesh::Walker::Street));

    // Even a tolerance of a whole unit does not help, as the floor ends 17 units away.
    EXPECT_FALSE(mesh->IsOnMesh(street, 1.0f, NavMesh::Walker::Hotel));
    // The player's path ends where the floor does.
    ASSERT_NE(mesh->FindPath(indoors, street, corners, NavMesh::Walker::Hotel),
              NavMesh::PathStatus::None);
    // The floor's edge is at -5; half a unit is allowed beyond it, where the street piece joins
    // on.
    EXPECT_GT(corners.back().z, -5.5f);
    // Walking out of the door, the player stops at the floor's edge.
    const glm::vec3 out = mesh->MoveAlongSurface(indoors, street, NavMesh::Walker::Hotel);
    EXPECT_GT(out.z, -5.5f);
    EXPECT_LT(out.z, -4.0f);
    // The same move of 25 units runs to its end in a single call for a walker who may use the
    // street.
    const glm::vec3 guest = mesh->MoveAlongSurface(indoors, street, NavMesh::Walker::Street);
    EXPECT_NEAR(guest.z, street.z, 1e-3f);
    // Off the floor, the nearest place the player may stand is on it.
    const std::optional<glm::vec3> nearest = mesh->ClosestPoint(street, NavMesh::Walker::Hotel);
    ASSERT_TRUE(nearest);
    EXPECT_GT(nearest->z, -5.5f);
}

// SetActive takes a plain pointer and does not keep the mesh alive, so the mesh's destruction has
// to clear it, or Active would return a dangling pointer.
TEST(NavMeshActiveTest, ADestroyedMeshIsNoLongerActive) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 4.0f);
    auto mesh = std::make_unique<NavMesh>(geometry);
    NavMesh::SetActive(mesh.get());
    EXPECT_EQ(NavMesh::Active(), mesh.get());
    mesh.reset();
    EXPECT_EQ(NavMesh::Active(), nullptr);
}

struct BuildErrorCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*fill)(NavMeshGeometry&);
    NavMeshSettings settings;
    const char* message;
};

class NavMeshBuildErrorTest : public ::testing::TestWithParam<BuildErrorCase> {};

TEST_P(NavMeshBuildErrorTest, SaysWhatIsWrong) {
    NavMeshGeometry geometry;
    GetParam().fill(geometry);
    try {
        NavMesh mesh(geometry, GetParam().settings);
        // Reached only when the constructor returns instead of throwing.
        FAIL() << "the build should have failed";
    } catch (const BellhopError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().message));
    }
}

// The numbers behind the cases: a 5 x 5 box hides the whole 4 x 4 floor; a floor 0.5 wide is less
// than two radii of 0.3; 1000 units in cells of 0.1 make 10000 a side. Empty settings mean the
// defaults.
INSTANTIATE_TEST_SUITE_P(
    Failures, NavMeshBuildErrorTest,
    ::testing::Values(
        BuildErrorCase{"NoFloor", [](NavMeshGeometry&) {}, {}, "no walkable geometry"},
        BuildErrorCase{
            "FloorCoveredByFurniture",
            [](NavMeshGeometry& g) {
                AddFloor(g, 4.0f);
                g.AddObstacleBox(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}, {5.0f, 1.0f, 5.0f});
            },
            {},
            "no walkable area is left"},
        BuildErrorCase{"FloorNarrowerThanAFigure",
                       [](NavMeshGeometry& g) { AddFloor(g, 0.5f); },
                       {},
                       "no walkable area is left"},
        BuildErrorCase{"FloorTooLarge",
                       [](NavMeshGeometry& g) { AddFloor(g, 1000.0f); },
                       {},
                       "10000 x 10000 cells"},
        BuildErrorCase{"BadCellSize",
                       [](NavMeshGeometry& g) { AddFloor(g, 4.0f); },
                       {.cellSize = 0.0f},
                       "cellSize must be from 0.01 to 5 units"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop::platform
