/*
 * Feeds fill settings to an Image and compares the polygon that FillShape returns with a
 * hand-written list of vertices. The cases run through one parameterised test that sets the
 * fields, then the amount, then reads the shape, with no canvas or frame involved. Vertices lie in
 * a unit square with y pointing up, so the expected numbers are fractions of the image and not
 * pixels. The order of the vertices is part of the expectation, since they are compared index by
 * index.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace bellhop::platform {
namespace {

// One fill setup with the outline it must produce. Horizontal and vertical fills give a quad from
// its bottom-left corner counter-clockwise, while radial fills give the centre first and then the
// rim points in sweep direction.
struct FillCase {
    const char* name;
    Image::Type type;
    Image::FillMethod method;
    // Interpreted according to the method: the cases use Left and Right for horizontal, Bottom and
    // Top for vertical, and the Radial names for Radial360.
    int origin;
    bool clockwise;
    float amount;
    std::vector<glm::vec2> fan;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ShapesTheVisiblePart) {
    const FillCase& c = GetParam();
    GameObject object("Bar");
    auto* image = object.AddComponent<Image>();
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    std::vector<glm::vec2> fan;
    image->FillShape(fan);
    // Stops the test on a count mismatch, because the loop below indexes the expected list with
    // the actual size.
    ASSERT_EQ(fan.size(), c.fan.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].x, c.fan[i].x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(fan[i].y, c.fan[i].y, 1e-5f) << "vertex " << i;
    }
}

using T = Image::Type;
using M = Image::FillMethod;
// A radial amount is a share of 360 degrees. From the top, 0.125 turns 45 degrees clockwise and
// lands on (1, 1), so that corner appears once and not as both corner and end point. A full turn
// from the left passes four corners and returns to (0, 0.5), which closes the fan with a repeated
// vertex.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(FillCase{"SimpleIgnoresAmount",
                               T::Simple,
                               M::Horizontal,
                               0,
                               true,
                               0.0f,
                               {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      FillCase{"Empty", T::Filled, M::Horizontal, 0, true, 0.0f, {}},
                      FillCase{"FromLeft",
                               T::Filled,
                               M::Horizontal,
                               Image::Left,
                               true,
                               0.25f,
                               {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
                      FillCase{"FromRight",
                               T::Filled,
                               M::Horizontal,
                               Image::Right,
                               true,
                               0.25f,
                               {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
                      FillCase{"FromTop",
                               T::Filled,
                               M::Vertical,
                               Image::Top,
                               true,
                               0.5f,
                               {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
                      FillCase{"OverfullIsClamped",
                               T::Filled,
                               M::Vertical,
                               Image::Bottom,
                               true,
                               1.7f,
                               {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      FillCase{"RadialQuarterClockwiseFromTop",
                               T::Filled,
                               M::Radial360,
                               Image::RadialTop,
                               true,
                               0.25f,
                               {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
                      FillCase{"RadialEighthEndsOnACorner",
                               T::Filled,
                               M::Radial360,
                               Image::RadialTop,
                               true,
                               0.125f,
                               {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}}},
                      FillCase{"RadialHalfCounterClockwiseFromBottom",
                               T::Filled,
                               M::Radial360,
                               Image::RadialBottom,
                               false,
                               0.5f,
                               {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}},
                      FillCase{
                          "RadialFull",
                          T::Filled,
                          M::Radial360,
                          Image::RadialLeft,
                          true,
                          1.0f,
                          {{0.5f, 0.5f}, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop::platform
