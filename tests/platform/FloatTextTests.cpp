/*
 * Checks the shortest-decimal conversion of floats against a table of exact texts, against the
 * double that the short text denotes, and over thousands of random bit patterns. The random test
 * parses each text back, then drops one significant digit and expects a different float, so it
 * covers both exactness and minimal length.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/FloatText.h"

namespace bellhop::platform {
namespace {

TEST(FloatTextTest, ShortestTextOfKnownFloats) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "1e-01"},
        {0.2f, "2e-01"},
        {1.0f, "1e+00"},
        {-2.5f, "-2.5e+00"},
        {3.14159265f, "3.1415927e+00"},
        {16777216.0f, "1.6777216e+07"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {FLT_TRUE_MIN, "1e-45"},
        {0.0f, "0e+00"},
        {-0.0f, "-0e+00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestFloatText(c.value), c.text) << c.value;
    }
}

TEST(FloatTextTest, ValueIsTheShortDecimalNotTheFloatsExpansion) {
    EXPECT_EQ(ShortestFloatValue(0.1f), 0.1);
    EXPECT_NE(ShortestFloatValue(0.1f), static_cast<double>(0.1f));
    EXPECT_EQ(ShortestFloatValue(1.5f), 1.5);
}

// Over random bit patterns: the text reads back as the same float, and one
// digit fewer never does.
TEST(FloatTextTest, RandomFloatsRoundTripWithNoShorterText) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t bits = random();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = ShortestFloatText(value);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        const size_t exponent = text.find('e');
        // Counts significant digits as the characters before the 'e', less a sign and a point:
        // "-2.5e+00" has its 'e' at index 4, so 4 - 1 - 1 = 2.
        const size_t digits = exponent - (text[0] == '-') - (text.find('.') != std::string::npos);
        if (digits > 1) {
            char shorter[32];
            // %e takes the number of digits after the point, so digits - 2 leaves one significant
            // digit fewer: 2 digits give precision 0.
            std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits) - 2,
                          static_cast<double>(value));
            ASSERT_NE(std::strtof(shorter, nullptr), value) << text << " vs " << shorter;
        }
    }
}

}  // namespace
}  // namespace bellhop::platform
