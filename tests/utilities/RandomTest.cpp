/*
 * Checks the random generator on its own and then through MathUtil, which draws from two shared
 * generators, a platform one and a system one. The first group uses local generators with fixed
 * seeds and compares them with the standard engine or checks ranges and averages. The second group
 * depends on shared state, so its tests call InitSeed before they draw anything. With fixed seeds
 * the statistical checks give the same answer on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/Random.h"
#include "utilities/MathUtil.h"

namespace bellhop {
namespace {

using platform::Random;
using utilities::MathUtil;

TEST(RandomTest, EngineIsTheStandardMersenneTwister) {
    // The language fixes this value: the 10000th output for the default seed.
    Random random(5489u);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) {
        // Only the last value is compared, but it depends on the whole state, which the engine has
        // renewed many times by then.
        value = random.NextUInt();
    }
    EXPECT_EQ(value, 4123659995u);
}

TEST(RandomTest, NextDoubleTakes53BitsFromTwoDraws) {
    Random random(99u);
    std::mt19937 engine(99u);
    for (int i = 0; i < 100; ++i) {
        // The first draw keeps 27 bits and the second 26. Multiplying by 2^26 = 67108864 moves the
        // first above the second, and dividing by 2^53 brings the result into [0, 1). The draws
        // stand in separate statements because their order matters, and C++ does not fix it
        // between operands of one addition.
        const uint32_t high = engine() >> 5;
        const uint32_t low = engine() >> 6;
        const double expected = (high * 67108864.0 + low) / 9007199254740992.0;
        ASSERT_EQ(random.NextDouble(), expected);
    }
}

TEST(RandomTest, NextIntStaysInItsInclusiveRangeAndIsEven) {
    Random random(7u);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        const int32_t value = random.NextInt(1, 6);
        // These are assertions because the value is used as an index below; a value out of range
        // must end the test before it reaches the array.
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        ++counts[static_cast<size_t>(value - 1)];
    }
    for (const int count : counts) {
        EXPECT_NEAR(count, 10000, 500);  // about five standard deviations
    }
}

TEST(RandomTest, NextIntEdgeRanges) {
    Random random(3u);
    bool negative = false;
    bool positive = false;
    std::array<bool, 5> reversedSeen{};
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(random.NextInt(5, 5), 5);
        // This range holds 2^32 values, a count that wraps to zero in 32 bits.
        const int32_t wide = random.NextInt(std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max());
        negative |= wide < 0;
        positive |= wide > 0;
        // Bounds given the wrong way round mean the same range, 3 to 7. Subtracting 3 maps its
        // five values to slots 0 to 4, and all of them have to turn up.
        const int32_t reversed = random.NextInt(7, 3);
        ASSERT_GE(reversed, 3);
        ASSERT_LE(reversed, 7);
        reversedSeen[static_cast<size_t>(reversed - 3)] = true;
        // Adding one to this upper bound would overflow a 32-bit integer. No upper check follows,
        // since the type cannot hold more.
        const int32_t top = random.NextInt(std::numeric_limits<int32_t>::max() - 1,
                                           std::numeric_limits<int32_t>::max());
        ASSERT_GE(top, std::numeric_limits<int32_t>::max() - 1);
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_TRUE(std::all_of(reversedSeen.begin(), reversedSeen.end(), [](bool b) { return b; }));
}

TEST(RandomTest, ValueAndRangeStayInside) {
    Random random(11u);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
        const float ranged = random.Range(-2.0f, 3.0f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 3.0f);
    }
    // The mean of 20000 uniform values has a standard deviation of about 0.002, so 0.01 is about
    // five of them.
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

// A fixed sequence of everything MathUtil draws, from both generators.
std::vector<double> DrawMix() {
    // A double holds every 32-bit integer, float and bool exactly, so comparing two lists compares
    // the draws without loss.
    std::vector<double> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(MathUtil::RandomSystem(0, 1000));
        draws.push_back(MathUtil::RandomSystem(-1.0f, 1.0f));
        draws.push_back(MathUtil::Random(0, 1000));
        draws.push_back(MathUtil::Random(0.0f, 10.0f));
        draws.push_back(MathUtil::RandomBool());
        draws.push_back(MathUtil::RandomSign());
    }
    return draws;
}

TEST(MathUtilRandomTest, ASeedRepeatsEveryDraw) {
    MathUtil::InitSeed(1234);
    EXPECT_EQ(MathUtil::Seed(), 1234);
    const std::vector<double> first = DrawMix();
    // Seeding again has to reset both generators; if one kept its position, the second list would
    // differ.
    MathUtil::InitSeed(1234);
    EXPECT_EQ(DrawMix(), first);
    MathUtil::InitSeed(1235);
    EXPECT_NE(DrawMix(), first);
}

TEST(MathUtilRandomTest, SeedsBothGenerators) {
    MathUtil::InitSeed(-8);
    // Each is the first draw after seeding. Were the two sharing one engine, the second call would
    // return its second output and not match.
    const uint32_t platformDraw = Random::Global().NextUInt();
    const uint32_t systemDraw = MathUtil::SystemGenerator().NextUInt();
    // Negative seeds are used as their 32-bit pattern.
    const uint32_t expected = std::mt19937(static_cast<uint32_t>(-8))();
    EXPECT_EQ(platformDraw, expected);
    EXPECT_EQ(systemDraw, expected);
}

// Saved runs replay on any machine only while these stay as they are; a
// change of engine or range mapping shows here.
TEST(MathUtilRandomTest, SeededDrawsArePinned) {
    MathUtil::InitSeed(42);
    std::vector<int32_t> system;
    std::vector<int32_t> platformDraws;
    // The two generators are drawn from in turn, but each keeps its own state, so neither sequence
    // shifts the other.
    for (int i = 0; i < 8; ++i) {
        system.push_back(MathUtil::RandomSystem(1, 6));
        platformDraws.push_back(MathUtil::Random(0, 99));
    }
    EXPECT_EQ(system, (std::vector<int32_t>{1, 6, 5, 5, 1, 6, 5, 3}));
    EXPECT_EQ(platformDraws, (std::vector<int32_t>{42, 67, 76, 14, 26, 35, 20, 24}));
}

TEST(MathUtilRandomTest, RangesAndCoinFlips) {
    MathUtil::InitSeed(5);
    int heads = 0;
    int plus = 0;
    for (int i = 0; i < 10000; ++i) {
        const float system = MathUtil::RandomSystem(2.0f, 3.0f);
        ASSERT_GE(system, 2.0f);
        // The upper end leaves a little slack for float rounding when a fraction is scaled into
        // the range.
        ASSERT_LE(system, 3.0001f);
        const float platformValue = MathUtil::Random(2.0f, 3.0f);
        ASSERT_GE(platformValue, 2.0f);
        ASSERT_LE(platformValue, 3.0001f);
        const int32_t whole = MathUtil::RandomSystem(-3, 3);
        ASSERT_GE(whole, -3);
        ASSERT_LE(whole, 3);
        heads += MathUtil::RandomBool() ? 1 : 0;
        const int32_t sign = MathUtil::RandomSign();
        ASSERT_TRUE(sign == 1 || sign == -1);
        plus += sign == 1 ? 1 : 0;
    }
    // 10000 fair flips have a standard deviation of 50, so 250 allows five of them.
    EXPECT_NEAR(heads, 5000, 250);
    EXPECT_NEAR(plus, 5000, 250);
}

}  // namespace
}  // namespace bellhop
