#include "platform/FloatText.h"

#include <cstdio>
#include <cstdlib>

namespace bellhop::platform {

std::string ShortestFloatText(float value) {
    // Each precision rounds to the nearest decimal of that many digits; the
    // first that reads back exactly is the shortest (9 digits always do).
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

double ShortestFloatValue(float value) {
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

}  // namespace bellhop::platform
