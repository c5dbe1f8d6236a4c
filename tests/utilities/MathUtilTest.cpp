/*
 * Checks the numeric side of MathUtil: angles and rotation, interpolation, packed colours, vector
 * helpers, range mapping and time units. Results with float error are compared within a tolerance,
 * while integers and packed colours must match exactly. Several tables mix ordinary inputs with
 * NaN and huge values to pin what happens where a plain cast would be undefined. The
 * seconds-per-year setting is state shared through MathUtil, so the test that changes it also puts
 * it back to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>

#include "utilities/MathUtil.h"

namespace bellhop::utilities {
namespace {

using platform::Color;

TEST(MathUtilAngleTest, PointsFromEndToStartInTheGroundPlane) {
    struct Case {
        glm::vec3 start;
        float degrees;
    };
    const glm::vec3 end(1.0f, 5.0f, 1.0f);
    // The angle is that of start minus end, measured from +x towards +z. Start (1, 9, 2) differs
    // from end by 1 in z, giving 90 degrees; its height differs by 4 and must not matter.
    for (const Case& c : {Case{{2, 0, 1}, 0.0f}, Case{{1, 9, 2}, 90.0f}, Case{{0, 0, 1}, 180.0f},
                          Case{{1, 0, 0}, -90.0f}, Case{{2, 0, 2}, 45.0f}}) {
        EXPECT_NEAR(MathUtil::GetAngle(c.start, end), c.degrees, 1e-4f);
        // The 2D form reads y where the 3D form reads z.
        EXPECT_NEAR(MathUtil::GetAngle(glm::vec2(c.start.x, c.start.z), glm::vec2(end.x, end.z)),
                    c.degrees, 1e-4f);
    }
}

TEST(MathUtilAngleTest, RotateAroundKeepsTheDistance) {
    const glm::vec2 center(1.0f, 1.0f);
    struct Case {
        glm::vec2 point;
        float degrees;
        glm::vec2 expected;
    };
    // Positive degrees turn from +x towards +y: (2, 1) is one step right of the center and lands
    // one step above it, at (1, 2). The center itself stays where it is at any angle.
    for (const Case& c :
         {Case{{2, 1}, 90.0f, {1, 2}}, Case{{2, 1}, 180.0f, {0, 1}}, Case{{2, 1}, -90.0f, {1, 0}},
          Case{{3, 1}, 360.0f, {3, 1}}, Case{{1, 1}, 45.0f, {1, 1}}}) {
        const glm::vec2 turned = MathUtil::AddRotateAround(center, c.point, c.degrees);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-5f) << c.degrees;
        EXPECT_NEAR(turned.y, c.expected.y, 1e-5f) << c.degrees;
    }
    // The offset from the center is (3, -4), so the distance to keep is 5, at an angle whose sine
    // and cosine are not round numbers.
    const glm::vec2 point(4.0f, -3.0f);
    const glm::vec2 turned = MathUtil::AddRotateAround(center, point, 33.0f);
    EXPECT_NEAR(glm::distance(turned, center), glm::distance(point, center), 1e-5f);
}

TEST(MathUtilTest, LerpClampsAndTruncates) {
    struct Case {
        double a, b;
        float t;
        int64_t expected;
    };
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut towards zero: 10 to 0 at 0.25 is 7.5 and gives 7, and -7.5 gives -7, where
    // rounding down would give -8. Results beyond the 64-bit range stop at its limits, and a NaN
    // in either place gives 0.
    for (const Case& c :
         {Case{0, 10, 0.5f, 5}, Case{0, 10, -1.0f, 0}, Case{0, 10, 2.0f, 10}, Case{10, 0, 0.25f, 7},
          Case{-10, 0, 0.25f, -7}, Case{0, 1e30, 1.0f, std::numeric_limits<int64_t>::max()},
          Case{0, -1e30, 1.0f, std::numeric_limits<int64_t>::min()}, Case{kNaN, 1, 0.5f, 0},
          Case{0, 10, std::numeric_limits<float>::quiet_NaN(), 0},
          Case{0, 9007199254740992.0, 1.0f, 9007199254740992}}) {
        EXPECT_EQ(MathUtil::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
    }
}

TEST(MathUtilTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(MathUtil::Sign(-0.001), -1);
    EXPECT_EQ(MathUtil::Sign(0.0), 1);
    // Negative zero compares equal to zero, so it counts as positive as well; reading the sign bit
    // would give -1.
    EXPECT_EQ(MathUtil::Sign(-0.0), 1);
    EXPECT_EQ(MathUtil::Sign(3.0), 1);
}

TEST(MathUtilColorTest, PacksArgb) {
    // The highest byte is alpha, then red, green and blue: 80, FF, 00, A8. The sign bit belongs to
    // alpha, so colours with alpha of 128 or more are negative integers.
    const Color color = MathUtil::IntToColor(static_cast<int32_t>(0x80FF00A8u));
    EXPECT_FLOAT_EQ(color.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 0.0f);
    EXPECT_FLOAT_EQ(color.b, 168.0f / 255.0f);
    EXPECT_EQ(static_cast<uint32_t>(MathUtil::ColorToInt(color)), 0x80FF00A8u);
}

TEST(MathUtilColorTest, EveryByteSurvivesTheRoundTrip) {
    for (uint32_t byte = 0; byte < 256; ++byte) {
        // Over the loop each of the four channels takes all 256 values. A float conversion that
        // lands just below a whole step would come back one too small and show here.
        const uint32_t packed = byte << 24 | (255 - byte) << 16 | byte << 8 | (byte ^ 0x5A);
        EXPECT_EQ(static_cast<uint32_t>(
                      MathUtil::ColorToInt(MathUtil::IntToColor(static_cast<int32_t>(packed)))),
                  packed);
    }
}

TEST(MathUtilColorTest, OutOfRangeChannelsClampInsteadOfWrapping) {
    const Color bright{1.5f, -0.2f, 0.999f, std::numeric_limits<float>::quiet_NaN()};
    // Red stops at FF, green at 00, and the NaN alpha becomes 00. Blue is 0.999 * 255 = 254.745
    // and gives FE, so channels are cut, not rounded.
    EXPECT_EQ(static_cast<uint32_t>(MathUtil::ColorToInt(bright)), 0x00FF00FEu);
}

TEST(MathUtilTest, VectorHelpersWorkPerComponent) {
    EXPECT_EQ(MathUtil::PowVector3({2, 3, 4}, 2.0f), glm::vec3(4, 9, 16));
    EXPECT_EQ(MathUtil::SqrtVector3({4, 9, 16}), glm::vec3(2, 3, 4));
    EXPECT_EQ(MathUtil::AbsVector3({-1, 0, 2.5f}), glm::vec3(1, 0, 2.5f));
}

TEST(MathUtilTest, ConvertWithClampMapsRangesWithoutClamping) {
    EXPECT_FLOAT_EQ(MathUtil::ConvertWithClamp(5, 0, 10, 100, 200), 150.0f);
    // 20 lies twice as far along as the input range reaches, so the result is 100 + 2 * 100 = 300.
    // In the next line the output range runs downwards: 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(MathUtil::ConvertWithClamp(20, 0, 10, 100, 200), 300.0f);
    EXPECT_FLOAT_EQ(MathUtil::ConvertWithClamp(2, 0, 10, 1, 0), 0.8f);
    // An empty input range has no slope; it must not give infinity.
    EXPECT_FLOAT_EQ(MathUtil::ConvertWithClamp(3, 5, 5, 1, 2), 1.0f);
}

TEST(MathUtilTest, TimeConversions) {
    EXPECT_FLOAT_EQ(MathUtil::HoursToSeconds(1.5f), 5400.0f);
    EXPECT_EQ(MathUtil::IntToLong(std::numeric_limits<int32_t>::min()), -2147483648LL);

    // With a year of zero seconds the conversions must return 0 instead of dividing by it.
    MathUtil::SetSecPerYear(0.0f);
    EXPECT_EQ(MathUtil::SecToYears(100.0f), 0.0f);
    EXPECT_EQ(MathUtil::SecToMos(100.0f), 0.0f);
    // A year of 1200 seconds makes a month 100 seconds, so 600 seconds are half a year or 6
    // months.
    MathUtil::SetSecPerYear(1200.0f);
    EXPECT_FLOAT_EQ(MathUtil::YearsToSec(2.5f), 3000.0f);
    EXPECT_FLOAT_EQ(MathUtil::SecToYears(600.0f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtil::SecToMos(600.0f), 6.0f);
    // The setting outlives this test, so later tests in the same program must not inherit the
    // 1200.
    MathUtil::SetSecPerYear(0.0f);
}

}  // namespace
}  // namespace bellhop::utilities
