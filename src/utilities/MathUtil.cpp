/*
 * Turns cash amounts, time spans and floats into display text, and supplies helpers for hex,
 * random numbers, angles, colours and vectors. Float text rests on ShortestDecimal: both
 * FloatToString overloads lay out its digits, and NiceCash scales an amount and hands it to them.
 * The time functions split their seconds through ToSpanParts, so they share one rounding to whole
 * milliseconds. Random draws come from two sources, a generator held here and the platform's
 * global one; InitSeed seeds both, so call it before the draws that must repeat.
 */
#include "utilities/MathUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>

#include "platform/BellhopError.h"
#include "platform/FloatText.h"
#include "platform/content/Texts.h"

namespace bellhop::utilities {

namespace {

// Cash suffixes by thousands group, and 10^(3 * group) as 32-bit floats (the
// nearest float to each power; only 10^12 is not exact).
constexpr std::array<std::string_view, 5> kCashSuffixes = {"", "k", "m", "b", "t"};
// Indexed by the same group as kCashSuffixes. NiceCash checks the group against the suffixes only,
// so both arrays must keep the same length.
constexpr std::array<float, 5> kCashDivisors = {1.0f, 1e3f, 1e6f, 1e9f, 1e12f};

// The shortest decimal digits that read back as the float: value =
// 0.digits * 10^point (so `point` digits stand before the decimal point).
struct ShortestDecimal {
    // Not null-terminated: read only the first `length` characters. Nine digits at most leave room
    // for the extra one a rounding carry can add.
    char digits[16] = {};
    int length = 0;
    // May be zero or negative: 0.05 is digits "5" with point -1.
    int point = 0;
    bool negative = false;
};

// Needs a finite value, as the parsing below expects digits and an exponent; both callers turn
// away NaN and infinity first, and handle zero themselves. 12.5 arrives as "1.25e+01" and becomes
// digits "125" with point 2.
ShortestDecimal ToShortestDecimal(float value) {
    ShortestDecimal result;
    result.negative = std::signbit(value);
    // "d.ddde+XX": at most 9 digits for a float.
    const std::string text = platform::ShortestFloatText(std::fabs(value));
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            result.digits[result.length++] = *p;
        }
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // The text has one digit before its decimal point, while ShortestDecimal has none, hence one
    // more.
    result.point = exponent + 1;
    return result;
}

std::string NonFiniteText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// Whole milliseconds of a time span of the given seconds, rounded half away
// from zero and kept within what the components below can hold.
int64_t SpanMilliseconds(float seconds) {
    constexpr double kLimit = 9.2e14;  // about 29 000 years
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(seconds)) {
        return 0;
    }
    double ms = static_cast<double>(seconds) * 1000.0;
    // The cast below truncates, so adding half a unit away from zero first makes it round: 1.9996
    // s gives 2000.1 and then 2000 ms.
    ms += ms >= 0.0 ? 0.5 : -0.5;
    // The clamp must come before the cast, since a double outside the range of int64_t has no
    // defined conversion. Infinities end up at the limit.
    return static_cast<int64_t>(std::clamp(ms, -kLimit, kLimit));
}

struct SpanParts {
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

// Components truncate toward zero, so a negative span has negative parts.
SpanParts ToSpanParts(float seconds) {
    const int64_t ms = SpanMilliseconds(seconds);
    // Hours, minutes and seconds are remainders within the next larger unit: 90061 s gives 1 day,
    // 1 hour, 1 minute and 1 second.
    return {ms / 86'400'000, ms / 3'600'000 % 24, ms / 60'000 % 60, ms / 1000 % 60};
}

// Zero counts as one digit.
int DecimalDigitCount(uint64_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

}  // namespace

// Shortens an amount to a suffix and up to two decimals: 950 stays "950", 1234 becomes "1.2k" and
// 12345678 becomes "12.35m". The group comes from the magnitude and the sign from the scaled
// value, so -1500 gives "-1.5k".
std::string MathUtil::NiceCash(int64_t cash) {
    // Zero has no finite logarithm to take a group from.
    if (cash == 0) {
        return "0";
    }
    // Unsigned, so that the magnitude of INT64_MIN fits.
    const uint64_t magnitude = cash < 0 ? 0 - static_cast<uint64_t>(cash) : cash;
    // The logarithm of the float magnitude, rounded to a float: the group
    // follows the float, which is why 999999999 (a float of 10^9) counts as
    // thousands of millions. Taken in double and rounded once, so every
    // machine gets the same float; float log10 functions differ in the last
    // bit just below powers of ten, which would move the group.
    const float logarithm = static_cast<float>(std::log10(static_cast<double>(magnitude)));
    const auto group = static_cast<size_t>(logarithm / 3.0f);
    // From 10^15 on there is no suffix, and the amount is written out in full.
    if (group >= kCashSuffixes.size()) {
        return std::to_string(cash);
    }
    const float value = static_cast<float>(cash) / kCashDivisors[group];
    // Counted on the whole amount, not the scaled value: up to 3 digits show no decimals, 4 to 6
    // show one, more show two.
    const int digits = DecimalDigitCount(magnitude);
    std::string text =
        digits <= 3 ? FloatToString(value) : FloatToString(value, digits <= 6 ? 1 : 2);
    text += kCashSuffixes[group];
    return text;
}

std::string MathUtil::TimeToHMS(float seconds) {
    const SpanParts span = ToSpanParts(seconds);
    std::string text;
    if (span.hours != 0) {
        text += std::to_string(span.hours) + "hr ";
    }
    if (span.minutes != 0) {
        text += std::to_string(span.minutes) + "min ";
    }
    // With no hours or minutes the seconds are written even when zero, so the text is never empty:
    // 0 gives "0sec", 3725 gives "1hr 2min 5sec".
    if (span.seconds != 0 || text.empty()) {
        text += std::to_string(span.seconds) + "sec";
    }
    return text;
}

std::string MathUtil::TimeToText(float seconds) {
    const SpanParts span = ToSpanParts(seconds);
    std::string text;
    // The separator goes in front of each part but the first, so none trails. Wording comes from
    // the platform's texts, with the number passed as "n".
    auto add = [&text](std::string_view key, int64_t value) {
        if (!text.empty()) {
            text += platform::Texts::Get("time.separator");
        }
        text += platform::Texts::Format(key, {{"n", std::to_string(value)}});
    };
    if (span.hours != 0) {
        add("time.hours", span.hours);
    }
    if (span.minutes != 0) {
        add("time.minutes", span.minutes);
    }
    if (span.seconds != 0 || text.empty()) {
        add("time.seconds", span.seconds);
    }
    return text;
}

std::string MathUtil::SecondsToHours(float seconds) {
    const SpanParts span = ToSpanParts(seconds);
    std::string text;
    // Only the days are optional; the other parts appear even when zero, so 0 gives "0h 0m 0s".
    if (span.days != 0) {
        text = std::to_string(span.days) + "d ";
    }
    text += std::to_string(span.hours) + "h " + std::to_string(span.minutes) + "m " +
            std::to_string(span.seconds) + "s";
    return text;
}

// Drops whichever part is zero: 45 gives "45s", 120 gives "2min" and 125 gives "2min5s".
std::string MathUtil::SecondsToMinutes(float seconds) {
    const SpanParts span = ToSpanParts(seconds);
    if (span.minutes == 0) {
        return std::to_string(span.seconds) + "s";
    }
    if (span.seconds == 0) {
        return std::to_string(span.minutes) + "min";
    }
    return std::to_string(span.minutes) + "min" + std::to_string(span.seconds) + "s";
}

// Rounds the shortest decimal form rather than the float's exact binary
// value, so a float that reads as 0.125 or 2.5 rounds up as it looks.
std::string MathUtil::FloatToString(float value, int32_t decim) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const int decimals = std::clamp(decim, 0, 99);
    ShortestDecimal number;
    // Zero, negative zero included, keeps the default empty number, which prints as "0" plus the
    // requested decimals and has no sign.
    if (value != 0.0f) {
        number = ToShortestDecimal(value);
    }
    // How many stored digits survive. It is negative when the value lies below a tenth of the last
    // shown place, and then nothing can round up.
    const int keep = number.point + decimals;
    if (keep < number.length) {
        const bool roundUp = keep >= 0 && number.digits[keep] >= '5';
        number.length = std::max(keep, 0);
        if (roundUp) {
            // Carries through trailing nines. When no digits are kept the loop ends at once, and
            // the branch for a new leading digit turns 0.06 at one decimal into "0.1".
            int i = number.length - 1;
            for (; i >= 0 && number.digits[i] == '9'; --i) {
                number.digits[i] = '0';
            }
            if (i >= 0) {
                ++number.digits[i];
            } else {
                // 9.96 -> 10.0: a new leading digit.
                std::copy_backward(number.digits, number.digits + number.length,
                                   number.digits + number.length + 1);
                number.digits[0] = '1';
                ++number.length;
                ++number.point;
            }
        }
    }
    // Positions outside the stored digits read as zero, which fills both the zeros after the point
    // in 0.05 and those ending a large whole number.
    const auto digitAt = [&](int i) {
        return i >= 0 && i < number.length ? number.digits[i] : '0';
    };
    std::string text;
    text.reserve(static_cast<size_t>(std::max(number.point, 1) + decimals + 2));
    // A value that rounds to zero is shown without a sign.
    if (number.negative && number.length > 0) {
        text += '-';
    }
    if (number.point <= 0) {
        text += '0';
    }
    for (int i = 0; i < number.point; ++i) {
        text += digitAt(i);
    }
    if (decimals > 0) {
        text += '.';
        for (int i = number.point; i < number.point + decimals; ++i) {
            text += digitAt(i);
        }
    }
    return text;
}

std::string MathUtil::FloatToString(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    if (value == 0.0f) {
        return "0";
    }
    const ShortestDecimal number = ToShortestDecimal(value);
    const int exponent = number.point - 1;
    // Plain notation covers 0.00001 up to just below 10^15; beyond that the exponent has at least
    // two digits, as in "1E+15" or "1.5E-07".
    if (exponent >= -5 && exponent < 15) {
        // Enough decimals for every shortest digit, so nothing is rounded.
        return FloatToString(value, std::max(number.length - number.point, 0));
    }
    std::string result = number.negative ? "-" : "";
    result += number.digits[0];
    if (number.length > 1) {
        result += '.';
        result.append(number.digits + 1, number.digits + number.length);
    }
    result += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        result += '0';
    }
    result += std::to_string(magnitude);
    return result;
}

// Uppercase without leading zeros: 255 gives "FF" and 0 gives "0". Eight characters hold any
// 32-bit value.
std::string MathUtil::IntToHex(uint32_t crc) {
    char text[8];
    const auto end = std::to_chars(text, text + sizeof text, crc, 16).ptr;
    std::string result(text, end);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return result;
}

// Takes either letter case but no "0x" prefix, and throws BellhopError on empty, malformed or too
// large input.
uint32_t MathUtil::HexToInt(std::string_view crc) {
    const auto fail = [&](std::string_view why) {
        return platform::BellhopError("HexToInt: \"" + std::string(crc) + "\" " + std::string(why));
    };
    if (crc.empty()) {
        throw fail("is empty, a hexadecimal number was expected");
    }
    uint64_t value = 0;
    for (size_t i = 0; i < crc.size(); ++i) {
        const char c = crc[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            throw fail("has a character that is not a hexadecimal digit at position " +
                       std::to_string(i));
        }
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after every digit, so the 64-bit value cannot overflow however long the text is,
        // and leading zeros do no harm.
        if (value > UINT32_MAX) {
            throw fail("does not fit in 32 bits");
        }
    }
    return static_cast<uint32_t>(value);
}

float MathUtil::SecToYears(float value) {
    // A year length of zero yields 0 instead of a division by zero; SecToMos inherits this.
    return _secPerYear == 0.0f ? 0.0f : value / _secPerYear;
}

float MathUtil::SecToMos(float value) {
    return SecToYears(value) * 12.0f;
}

void MathUtil::InitSeed(int32_t seed) {
    _seed = seed;
    SystemGenerator().SetSeed(static_cast<uint32_t>(seed));
    platform::Random::InitState(seed);
}

// Created on first use and shared by both RandomSystem overloads. Being a separate object, its
// draws do not advance the platform's global generator.
platform::Random& MathUtil::SystemGenerator() {
    static platform::Random generator;
    return generator;
}

int32_t MathUtil::RandomSystem(int32_t min, int32_t max) {
    return SystemGenerator().NextInt(min, max);
}

float MathUtil::RandomSystem(float min, float max) {
    // The upper bound is widened by 0.0001, so a result can land slightly above max; clamp it
    // where max is a hard limit.
    const double span = static_cast<double>(max) + 0.0001 - min;
    return static_cast<float>(min + span * SystemGenerator().NextDouble());
}

int32_t MathUtil::Random(int32_t min, int32_t max) {
    return platform::Random::Global().NextInt(min, max);
}

float MathUtil::Random(float min, float max) {
    // The sum is taken in float, so the extra 0.0001 vanishes once max reaches 2048, where
    // neighbouring floats are further apart than that.
    return platform::Random::Global().Range(min, max + 0.0001f);
}

bool MathUtil::RandomBool() {
    return platform::Random::Global().Value() > 0.5f;
}

int32_t MathUtil::RandomSign() {
    return platform::Random::Global().Value() > 0.5f ? 1 : -1;
}

// Angle in degrees of the direction from end to start, in the XZ plane; height is ignored. The 2D
// overload does the same with x and y: start (0, 1) and end (0, 0) give 90.
float MathUtil::GetAngle(glm::vec3 start, glm::vec3 end) {
    return glm::degrees(std::atan2(start.z - end.z, start.x - end.x));
}

float MathUtil::GetAngle(glm::vec2 start, glm::vec2 end) {
    return glm::degrees(std::atan2(start.y - end.y, start.x - end.x));
}

// Rotates the offset from the centre, then adds the centre back: (1, 0) around the origin by 90
// degrees gives (0, 1), give or take float rounding.
glm::vec2 MathUtil::AddRotateAround(glm::vec2 center, glm::vec2 point, float angleInDegree) {
    const float radians = angleInDegree * (std::numbers::pi_v<float> / 180.0f);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const glm::vec2 offset = point - center;
    return center +
           glm::vec2(offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine);
}

// Holds t to [0, 1] and truncates toward zero, so halfway from 0 to 3 is 1. NaN and out-of-range
// results are dealt with before the cast, which is undefined for them.
int64_t MathUtil::Lerp(double a, double b, float t) {
    const double result = a + (b - a) * std::clamp(static_cast<double>(t), 0.0, 1.0);
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(result)) {
        return 0;
    }
    if (result >= kTwoTo63) {
        return INT64_MAX;
    }
    // Strictly less, because -2^63 itself fits in int64_t while +2^63 does not.
    if (result < -kTwoTo63) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(result);
}

// Zero and NaN count as positive.
int32_t MathUtil::Sign(double value) {
    return value < 0.0 ? -1 : 1;
}

// Reads the bits as alpha, red, green, blue from the top byte down. Shifting them unsigned keeps a
// high alpha from acting as a sign.
platform::Color MathUtil::IntToColor(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const auto channel = [bits](int shift) {
        return static_cast<float>((bits >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(16), channel(8), channel(0), channel(24)};
}

int32_t MathUtil::ColorToInt(platform::Color color) {
    const auto channel = [](float value, int shift) {
        // NaN fails both comparisons of clamp; count it as 0.
        const float unit = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        // Truncates instead of rounding: 0.5 becomes 127.
        return static_cast<uint32_t>(unit * 255.0f) << shift;
    };
    return static_cast<int32_t>(channel(color.a, 24) | channel(color.r, 16) | channel(color.g, 8) |
                                channel(color.b, 0));
}

glm::vec3 MathUtil::PowVector3(glm::vec3 v, float p) {
    // A negative component with a fractional power gives NaN.
    return {std::pow(v.x, p), std::pow(v.y, p), std::pow(v.z, p)};
}

glm::vec3 MathUtil::SqrtVector3(glm::vec3 v) {
    return glm::sqrt(v);
}

glm::vec3 MathUtil::AbsVector3(glm::vec3 v) {
    return glm::abs(v);
}

float MathUtil::ConvertWithClamp(float value, float in_min, float in_max, float out_min,
                                 float out_max) {
    // An empty input range would divide by zero.
    if (in_max == in_min) {
        return out_min;
    }
    // Linear in both directions without limits: from 0..10 to 0..100, 5 gives 50 and 15 gives 150.
    return (value - in_min) * (out_max - out_min) / (in_max - in_min) + out_min;
}

}  // namespace bellhop::utilities
