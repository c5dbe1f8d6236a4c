/*
 * Checks the triangle fan built for a partly filled image: its area, which points it covers and
 * its texture coordinates. FanArea and Covers walk the same triangles, each made of vertex 0 and
 * two neighbours, so one measures how much is filled and the other where. The table gives points
 * in a unit rectangle, and the test maps them onto a real one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/render/UiFillGeometry.h"

namespace bellhop::app {
namespace {

using Method = ImageFill::Method;
using Origin = ImageFill::Origin;

// Half the cross product of two edges is a triangle's area. Taking the absolute value for each
// triangle makes the winding irrelevant, and triangles that overlap push the sum above the
// expected share. Fewer than three vertices give 0.
double FanArea(const UiFillGeometry& fan) {
    double area = 0.0;
    for (int i = 1; i + 1 < fan.Count(); ++i) {
        glm::vec2 a = fan[i].Position - fan[0].Position;
        glm::vec2 b = fan[i + 1].Position - fan[0].Position;
        area += 0.5 * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

bool Covers(const UiFillGeometry& fan, glm::vec2 p) {
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (int i = 1; i + 1 < fan.Count(); ++i) {
        float d1 = side(fan[0].Position, fan[i].Position, p);
        float d2 = side(fan[i].Position, fan[i + 1].Position, p);
        float d3 = side(fan[i + 1].Position, fan[0].Position, p);
        // The point is inside when it lies on the same side of all three edges, whichever way the
        // triangle winds. Zero counts for both, so points on an edge are covered.
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) {
            return true;
        }
    }
    return false;
}

struct FillCase {
    const char* name;
    ImageFill fill;
    // Kept apart from the fill's own amount, since the two can differ: Method::None ignores its
    // 0.3 and covers everything, and 1.7 is cut to 1.
    double fraction;
    glm::vec2 inside;  // in the unit rectangle, y down
    glm::vec2 outside;
};

// Test names in CTest show the case's name, not its bytes.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

// Radial fills start at the top and run clockwise unless told otherwise. Three quarters from the
// left pass top and right and leave the bottom left quarter empty, hence the outside point (0.1,
// 0.9).
const FillCase kFills[] = {
    {"None", {Method::None, Origin::Left, true, 0.3f}, 1.0, {0.9f, 0.9f}, {2.0f, 2.0f}},
    {"HorizontalLeft", ImageFill::Horizontal(0.3f), 0.3, {0.2f, 0.5f}, {0.4f, 0.5f}},
    {"HorizontalRight",
     ImageFill::Horizontal(0.3f, Origin::Right),
     0.3,
     {0.8f, 0.5f},
     {0.6f, 0.5f}},
    {"VerticalBottom", ImageFill::Vertical(0.25f), 0.25, {0.5f, 0.9f}, {0.5f, 0.7f}},
    {"VerticalTop", ImageFill::Vertical(0.25f, Origin::Top), 0.25, {0.5f, 0.1f}, {0.5f, 0.3f}},
    {"RadialEighth", ImageFill::Radial(0.125f), 0.125, {0.6f, 0.1f}, {0.4f, 0.1f}},
    {"RadialQuarter", ImageFill::Radial(0.25f), 0.25, {0.9f, 0.1f}, {0.9f, 0.9f}},
    {"RadialHalf", ImageFill::Radial(0.5f), 0.5, {0.9f, 0.9f}, {0.1f, 0.5f}},
    {"RadialHalfAnticlockwise",
     ImageFill::Radial(0.5f, Origin::Top, false),
     0.5,
     {0.1f, 0.5f},
     {0.9f, 0.5f}},
    {"RadialThreeQuartersFromLeft",
     ImageFill::Radial(0.75f, Origin::Left),
     0.75,
     {0.7f, 0.9f},
     {0.1f, 0.9f}},
    {"RadialFull", ImageFill::Radial(1.0f), 1.0, {0.1f, 0.1f}, {1.5f, 0.5f}},
    {"OverfullClamps", ImageFill::Horizontal(1.7f), 1.0, {0.95f, 0.5f}, {1.2f, 0.5f}},
};

class UiFillGeometryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFillGeometryTest, CoversItsShareOfTheRectangleFromItsOrigin) {
    // Neither square nor at the origin, so mixed-up axes or a lost offset show. A radial eighth
    // still has to cover 0.125 of this shape, which holds when the sweep is measured in the unit
    // square: there it ends exactly at the corner.
    const UiRect rect{100.0f, 50.0f, 200.0f, 80.0f};
    const UiFillGeometry fan = UiFillGeometry::Build(rect, GetParam().fill);
    auto toScreen = [&](glm::vec2 unit) {
        return glm::vec2(rect.X + unit.x * rect.Width, rect.Y + unit.y * rect.Height);
    };
    EXPECT_NEAR(FanArea(fan) / (rect.Width * rect.Height), GetParam().fraction, 1e-4);
    EXPECT_TRUE(Covers(fan, toScreen(GetParam().inside)));
    EXPECT_FALSE(Covers(fan, toScreen(GetParam().outside)));
    // The image is cut, not squeezed: texture coordinates follow the positions.
    for (int i = 0; i < fan.Count(); ++i) {
        EXPECT_NEAR(fan[i].Position.x, toScreen(fan[i].Uv).x, 1e-3f);
        EXPECT_NEAR(fan[i].Position.y, toScreen(fan[i].Uv).y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fills, UiFillGeometryTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiFillGeometryEmptyTest, NothingIsDrawnForNoFillOrNoRectangle) {
    EXPECT_TRUE(UiFillGeometry::Build({0, 0, 10, 10}, ImageFill::Radial(0.0f)).Empty());
    EXPECT_TRUE(UiFillGeometry::Build({0, 0, 10, 10}, ImageFill::Horizontal(-0.5f)).Empty());
    // The default fill is a full one, so here the zero width alone leaves nothing to draw.
    EXPECT_TRUE(UiFillGeometry::Build({0, 0, 0, 10}, ImageFill{}).Empty());
}

}  // namespace
}  // namespace bellhop::app
