#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"

namespace bellhop::utilities {

// Colour tags for the text renderer and the look of enabled and disabled
// widgets.
class ColorUtil {
public:
    // "<color=#RRGGBBAA>text</color>": uppercase hex, each channel clamped to
    // [0, 1], scaled to 0-255 and rounded to the nearest step (NaN as 0).
    static std::string ColorString(std::string_view text, platform::Color color);
    // The colour at half alpha.
    static platform::Color GetDisabledColor(platform::Color c);
    // The colour fully opaque.
    static platform::Color GetEnabledColor(platform::Color c);
};

}  // namespace bellhop::utilities
