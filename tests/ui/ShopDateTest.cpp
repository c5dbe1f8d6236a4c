#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ui/shop/ShopDate.h"

namespace bellhop::ui {
namespace {

using Clock = std::chrono::system_clock;

TEST(ShopDate, LocalDatesAreNegativeAndReadBackAsTheSameInstant) {
    const Clock::time_point now = std::chrono::time_point_cast<std::chrono::microseconds>(
        Clock::now() + std::chrono::seconds(90));
    const int64_t packed = ShopDate::ToBinary(now);
    EXPECT_LT(packed, 0) << "the local kind sits in the top bits";
    EXPECT_EQ(ShopDate::FromBinary(packed), now);
    EXPECT_EQ(ShopDate::FromText(ShopDate::ToText(now)), now);
}

TEST(ShopDate, UtcAndUnspecifiedKindsRead) {
    // 2000-01-01 00:00 UTC: 630822816000000000 ticks since year 1.
    const int64_t ticks = 630822816000000000;
    const Clock::time_point y2k = Clock::from_time_t(946684800);
    EXPECT_EQ(ShopDate::FromBinary(ticks | (int64_t{1} << 62)), y2k);
    // Without a kind the ticks are the device's wall clock: some offset from
    // UTC, never more than a day.
    const auto offset = *ShopDate::FromBinary(ticks) - y2k;
    EXPECT_LE(std::chrono::abs(offset), std::chrono::hours(24));
}

TEST(ShopDate, TextThatIsNotAWholeNumberIsRefused) {
    for (const char* text : {"", "abc", "12x", "1.5", " 12", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ShopDate::FromText(text).has_value());
    }
}

TEST(ShopDate, DatesTheClockCannotHoldAreRefused) {
    constexpr int64_t kUtc = int64_t{1} << 62;
    // 2262-04-12 and 1677-09-20 (ticks since year 1), just outside the clock.
    const int64_t after = 713589696000000000;
    const int64_t before = 529121376000000000;
    EXPECT_FALSE(ShopDate::FromBinary(after | kUtc).has_value());
    EXPECT_FALSE(ShopDate::FromBinary(before | kUtc).has_value());
    EXPECT_FALSE(ShopDate::FromText(std::to_string(after)).has_value()) << "unspecified kind";
    EXPECT_FALSE(ShopDate::FromText(std::to_string(int64_t{0x3FFF'FFFF'FFFF'FFFF} | kUtc)));
    // A day inside either end still reads.
    EXPECT_TRUE(ShopDate::FromBinary((after - 3 * 864'000'000'000) | kUtc).has_value());
    EXPECT_TRUE(ShopDate::FromBinary((before + 2 * 864'000'000'000) | kUtc).has_value());
}

}  // namespace
}  // namespace bellhop::ui
