/*
 * Builds colour tags by writing each channel as two hex digits, and sets fixed alphas on copies of
 * a colour.
 */
#include "utilities/ColorUtil.h"

#include <algorithm>
#include <cmath>

namespace bellhop::utilities {

namespace {

void AppendChannel(std::string& text, float value) {
    constexpr char kHex[] = "0123456789ABCDEF";
    // NaN is tested apart because clamp does not turn it into a number lround can use. A channel
    // of 0.5 becomes 127.5, rounds to 128 and is written as 80.
    const float unit = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    const auto byte = static_cast<unsigned>(std::lround(unit * 255.0f));
    text += kHex[byte >> 4];
    text += kHex[byte & 0xFu];
}

}  // namespace

std::string ColorUtil::ColorString(std::string_view text, platform::Color color) {
    constexpr std::string_view kOpen = "<color=#";
    constexpr std::string_view kClose = "</color>";
    std::string result;
    // The 9 covers eight hex digits and the '>' after them.
    result.reserve(kOpen.size() + 9 + text.size() + kClose.size());
    result += kOpen;
    AppendChannel(result, color.r);
    AppendChannel(result, color.g);
    AppendChannel(result, color.b);
    AppendChannel(result, color.a);
    result += '>';
    result += text;
    result += kClose;
    return result;
}

platform::Color ColorUtil::GetDisabledColor(platform::Color c) {
    c.a = 0.5f;
    return c;
}

platform::Color ColorUtil::GetEnabledColor(platform::Color c) {
    c.a = 1.0f;
    return c;
}

}  // namespace bellhop::utilities
