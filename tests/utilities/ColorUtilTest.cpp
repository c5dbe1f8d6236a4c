/*
 * Checks colour handling in both directions: colours written as hex text in a rich-text tag, and
 * HTML text read back into colours. Channels are floats where 1.0 stands for byte 255, so expected
 * values are written as n / 255. Between the two, the enabled and disabled helpers are checked for
 * replacing alpha and leaving the other channels alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/Color.h"
#include "utilities/ColorUtil.h"

namespace bellhop::utilities {
namespace {

using platform::Color;

TEST(ColorUtilTest, ColorStringWrapsTextInAnRgbaTag) {
    struct Case {
        Color color;
        const char* text;
        const char* tagged;
    };
    // Converting NaN to an integer is undefined in C++, so the last case pins what a NaN channel
    // prints: 00.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {
             Case{Color::Green(), "+1", "<color=#00FF00FF>+1</color>"},
             Case{Color::Red(), "", "<color=#FF0000FF></color>"},
             Case{{0.0f, 168.0f / 255.0f, 1.0f, 1.0f}, "x", "<color=#00A8FFFF>x</color>"},
             // Clamped, then rounded to the nearest step: 0.5 -> 128 (0x80).
             Case{{1.5f, -1.0f, 0.5f, 0.2f}, "y", "<color=#FF008033>y</color>"},
             Case{{kNaN, 0.0f, 0.0f, 1.0f}, "z", "<color=#000000FF>z</color>"},
         }) {
        EXPECT_EQ(ColorUtil::ColorString(c.text, c.color), c.tagged);
    }
}

TEST(ColorUtilTest, EnabledAndDisabledChangeOnlyAlpha) {
    const Color color{0.2f, 0.4f, 0.6f, 0.8f};
    // Alpha is set, not scaled: 0.8 becomes 0.5, where halving would give 0.4.
    EXPECT_EQ(ColorUtil::GetDisabledColor(color), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(ColorUtil::GetEnabledColor(color), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST(ColorTest, FromHtmlReadsTheHtmlForms) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // The short forms double each digit, so "#F80" reads as FF, 88, 00, and 0x88 is 136. Without
    // alpha digits the colour is opaque. A missing "#", another digit count, a non-hex letter or a
    // trailing blank gives no colour at all.
    for (const Case& c : {
             Case{"#00A8FF", Color{0.0f, 168.0f / 255.0f, 1.0f, 1.0f}},
             Case{"#00a8ff80", Color{0.0f, 168.0f / 255.0f, 1.0f, 128.0f / 255.0f}},
             Case{"#F80", Color{1.0f, 136.0f / 255.0f, 0.0f, 1.0f}},
             Case{"#F808", Color{1.0f, 136.0f / 255.0f, 0.0f, 136.0f / 255.0f}},
             Case{"00A8FF", std::nullopt},
             Case{"#", std::nullopt},
             Case{"#12", std::nullopt},
             Case{"#12345", std::nullopt},
             Case{"#GG0000", std::nullopt},
             Case{"#00A8FF ", std::nullopt},
         }) {
        EXPECT_EQ(Color::FromHtml(c.text), c.color) << c.text;
    }
}

}  // namespace
}  // namespace bellhop::utilities
