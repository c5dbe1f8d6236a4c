/*
 * Pins the exact text MathUtil produces for cash, time spans, floats and hex numbers. Most checks
 * are parameterized: a struct holds an input with its expected text, a fixture carries it, and one
 * test body runs for every listed row. Adding a case therefore means adding a row. The rows lean
 * towards edges, such as group limits, negative values, rounding carries, NaN and infinity, where
 * the text is easiest to change by accident. Hex parsing is also checked for the errors it
 * reports.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/BellhopError.h"
#include "utilities/MathUtil.h"

namespace bellhop::utilities {
namespace {

struct CashCase {
    int64_t cash;
    const char* text;
    // GoogleTest finds this friend by argument-dependent lookup and uses it to show the parameter.
    // Without it a failure would dump the raw bytes of the struct.
    friend void PrintTo(const CashCase& c, std::ostream* os) { *os << c.cash; }
};

class NiceCashTest : public testing::TestWithParam<CashCase> {};

TEST_P(NiceCashTest, Abbreviates) {
    // Near a group edge the float decides. 999999999 has 1000000000 as its nearest float and moves
    // up to "1.00b". 999998848 is exact as a float, stays in the millions and rounds to
    // "1000.00m".
    EXPECT_EQ(MathUtil::NiceCash(GetParam().cash), GetParam().text) << "cash " << GetParam().cash;
}

// Below 1000 the number is printed as it is, thousands get one decimal, and millions and billions
// get two. 12345 / 1000 = 12.345 becomes "12.3k", and 123456 becomes "123.5k". A minus sign does
// not count as a digit, so -250 stays plain.
INSTANTIATE_TEST_SUITE_P(HudExamples, NiceCashTest,
                         testing::Values(CashCase{0, "0"}, CashCase{7, "7"}, CashCase{999, "999"},
                                         CashCase{-250, "-250"}, CashCase{1000, "1.0k"},
                                         CashCase{1500, "1.5k"}, CashCase{12345, "12.3k"},
                                         CashCase{123456, "123.5k"}, CashCase{1000000, "1.00m"},
                                         CashCase{1234567, "1.23m"}, CashCase{2500000000, "2.50b"},
                                         CashCase{-1500, "-1.5k"}));

// The digit count says how many decimals, the float's logarithm says which
// suffix; at the top of a group the float has already rounded up.
INSTANTIATE_TEST_SUITE_P(
    GroupEdges, NiceCashTest,
    testing::Values(CashCase{1, "1"}, CashCase{-1, "-1"}, CashCase{-999, "-999"},
                    CashCase{-1000, "-1.0k"}, CashCase{9999, "10.0k"}, CashCase{999500, "999.5k"},
                    CashCase{999999, "1000.0k"}, CashCase{-999999, "-1000.0k"},
                    CashCase{-1000000, "-1.00m"}, CashCase{999998848, "1000.00m"},
                    CashCase{999999999, "1.00b"}, CashCase{-999999999, "-1.00b"}));

// Past thousands of millions: "t" for the next group, then the plain number.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheTable, NiceCashTest,
    testing::Values(CashCase{1000000000000, "1.00t"}, CashCase{999999999999, "1.00t"},
                    CashCase{1234567890123, "1.23t"}, CashCase{-2500000000000, "-2.50t"},
                    CashCase{123456789012345, "123.46t"},
                    CashCase{999999999999999, "999999999999999"},
                    CashCase{1000000000000000, "1000000000000000"},
                    CashCase{std::numeric_limits<int64_t>::max(), "9223372036854775807"},
                    CashCase{std::numeric_limits<int64_t>::min(), "-9223372036854775808"}));

// One input with the text of three formatters, which treat empty parts differently. The hms text
// leaves zero parts out, the hours text keeps hours, minutes and seconds and puts days in front
// when there are any, and the minutes text drops whole hours.
struct TimeCase {
    float seconds;
    const char* hms;
    const char* hours;
    const char* minutes;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << " s"; }
};

class TimeTextTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, Formats) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(MathUtil::TimeToHMS(c.seconds), c.hms) << c.seconds << " s";
    EXPECT_EQ(MathUtil::SecondsToHours(c.seconds), c.hours) << c.seconds << " s";
    EXPECT_EQ(MathUtil::SecondsToMinutes(c.seconds), c.minutes) << c.seconds << " s";
}

// 3725 is 3600 + 2 * 60 + 5, so the minutes text shows "2min5s" without its hour. 90000 is 25
// hours: the hours text says "1d 1h", while the hms text loses the day and says "1hr ". The blank
// after "1hr " and "1min " belongs to the expected text even when nothing follows.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeTextTest,
    testing::Values(
        TimeCase{3725, "1hr 2min 5sec", "1h 2m 5s", "2min5s"},
        TimeCase{90, "1min 30sec", "0h 1m 30s", "1min30s"},
        TimeCase{45.6f, "45sec", "0h 0m 45s", "45s"}, TimeCase{60, "1min ", "0h 1m 0s", "1min"},
        TimeCase{3600, "1hr ", "1h 0m 0s", "0s"}, TimeCase{0, "0sec", "0h 0m 0s", "0s"},
        TimeCase{90000, "1hr ", "1d 1h 0m 0s", "0s"}, TimeCase{-5, "-5sec", "0h 0m -5s", "-5s"},
        TimeCase{59, "59sec", "0h 0m 59s", "59s"}, TimeCase{61, "1min 1sec", "0h 1m 1s", "1min1s"},
        TimeCase{3599, "59min 59sec", "0h 59m 59s", "59min59s"},
        TimeCase{3601, "1hr 1sec", "1h 0m 1s", "1s"}, TimeCase{86400, "0sec", "1d 0h 0m 0s", "0s"},
        // Negative spans keep the sign in every part.
        TimeCase{-3725, "-1hr -2min -5sec", "-1h -2m -5s", "-2min-5s"},
        // Rounded to the millisecond first, then cut to seconds.
        TimeCase{59.9996f, "1min ", "0h 1m 0s", "1min"},
        TimeCase{0.9994f, "0sec", "0h 0m 0s", "0s"}));

TEST(TimeTextTest, OutOfRangeSecondsDoNotBreakTheText) {
    // NaN is treated as zero seconds. For the extreme values below just a non-empty text is
    // required, since the exact number is of no interest.
    EXPECT_EQ(MathUtil::TimeToHMS(std::numeric_limits<float>::quiet_NaN()), "0sec");
    // Saturated, not undefined: the text is still a time.
    EXPECT_FALSE(MathUtil::TimeToHMS(std::numeric_limits<float>::infinity()).empty());
    EXPECT_FALSE(MathUtil::SecondsToHours(-std::numeric_limits<float>::max()).empty());
}

struct FixedCase {
    float value;
    int decimals;
    const char* text;
    friend void PrintTo(const FixedCase& c, std::ostream* os) {
        *os << c.value << " F" << c.decimals;
    }
};

class FloatToStringTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FloatToStringTest, FixedPoint) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(MathUtil::FloatToString(c.value, c.decimals), c.text)
        << c.value << " with " << c.decimals << " decimals";
}

// 1.005f is stored as slightly less than 1.005, so rounding the stored value would give "1.00";
// rounding the decimal it reads as gives "1.01". A negative number of decimals counts as zero,
// which turns 1.5 into "2". When -0.04 rounds to zero its sign goes too.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FloatToStringTest,
    testing::Values(
        // Half away from zero on the decimal the float reads as.
        FixedCase{123.456f, 1, "123.5"}, FixedCase{1.234567f, 2, "1.23"},
        FixedCase{0.125f, 2, "0.13"}, FixedCase{2.5f, 0, "3"}, FixedCase{-2.5f, 0, "-3"},
        FixedCase{0.05f, 1, "0.1"}, FixedCase{1.005f, 2, "1.01"}, FixedCase{12.345f, 1, "12.3"},
        // Carries into a new leading digit.
        FixedCase{9.96f, 1, "10.0"}, FixedCase{-99.95f, 1, "-100.0"},
        FixedCase{999.999f, 1, "1000.0"},
        // Padding, zero and tiny values; no negative zero.
        FixedCase{1.0f, 2, "1.00"}, FixedCase{0.0f, 2, "0.00"}, FixedCase{-0.0f, 1, "0.0"},
        FixedCase{-0.04f, 1, "0.0"}, FixedCase{1e-7f, 2, "0.00"}, FixedCase{0.001f, 3, "0.001"},
        FixedCase{1e20f, 1, "100000000000000000000.0"}, FixedCase{1.5f, -3, "2"},
        FixedCase{std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
        FixedCase{-std::numeric_limits<float>::infinity(), 2, "-Infinity"}));

struct ShortCase {
    float value;
    const char* text;
    friend void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.value; }
};

class FloatShortestTest : public testing::TestWithParam<ShortCase> {};

TEST_P(FloatShortestTest, ShortestGeneralForm) {
    // Without a decimal count the text is the shortest one that still identifies the float, so a
    // third needs eight digits: "0.33333334".
    EXPECT_EQ(MathUtil::FloatToString(GetParam().value), GetParam().text);
}

// Plain digits are used up to 1e14, and the exponent form starts at 1E+15. On the small side
// 0.00001 is still plain while 1.5e-6 is not. Exponents carry a sign and at least two digits, and
// negative zero prints as "0".
INSTANTIATE_TEST_SUITE_P(Values, FloatShortestTest,
                         testing::Values(ShortCase{5.0f, "5"}, ShortCase{5.5f, "5.5"},
                                         ShortCase{-250.0f, "-250"}, ShortCase{0.1f, "0.1"},
                                         ShortCase{1.0f / 3.0f, "0.33333334"},
                                         ShortCase{-0.0f, "0"}, ShortCase{1e14f, "100000000000000"},
                                         ShortCase{1e15f, "1E+15"}, ShortCase{1.5e-6f, "1.5E-06"},
                                         ShortCase{0.00001f, "0.00001"},
                                         ShortCase{-3.25e20f, "-3.25E+20"}));

TEST(HexTest, RoundTripsAndPrintsWithoutLeadingZeros) {
    struct Case {
        uint32_t value;
        const char* text;
    };
    // Zero is the special case of dropping leading zeros: one digit has to remain. The largest
    // value shows that all 32 bits are used without a sign.
    for (const Case& c : {Case{0, "0"}, Case{0xA, "A"}, Case{0xFF, "FF"},
                          Case{0x00ABCDEF, "ABCDEF"}, Case{0xFFFFFFFF, "FFFFFFFF"}}) {
        EXPECT_EQ(MathUtil::IntToHex(c.value), c.text);
        EXPECT_EQ(MathUtil::HexToInt(c.text), c.value);
    }
    EXPECT_EQ(MathUtil::HexToInt("deadBEEF"), 0xDEADBEEFu);
    // Leading zeros may exceed eight digits, so the value and not the length decides whether the
    // text fits.
    EXPECT_EQ(MathUtil::HexToInt("000000000000FF"), 0xFFu);
}

TEST(HexTest, RejectsTextThatIsNotPlainHexDigits) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Positions count from zero, so the "x" of "0x1F" is at position 1. "100000000" is 2 to the
    // power of 32, the first value that no longer fits. Signs, prefixes and blanks are refused,
    // not skipped.
    for (const Case& c : {Case{"", "empty"}, Case{"0x1F", "position 1"}, Case{" 1F", "position 0"},
                          Case{"1F ", "position 2"}, Case{"-1", "position 0"},
                          Case{"1G", "position 1"}, Case{"100000000", "32 bits"}}) {
        try {
            MathUtil::HexToInt(c.text);
            // Records the failure and goes on, so that the remaining texts are still tried; FAIL
            // would leave the test at once.
            ADD_FAILURE() << "\"" << c.text << "\" was accepted";
        } catch (const platform::BellhopError& error) {
            const std::string message = error.what();
            // The message must quote the input in full, which makes even the empty text visible as
            // a pair of quotes.
            EXPECT_NE(message.find(std::string("\"") + c.text + "\""), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace bellhop::utilities
