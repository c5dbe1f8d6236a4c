#include "ui/shop/ShopDate.h"

#include <charconv>
#include <ctime>
#include <ratio>

namespace bellhop::ui {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kTicksAt1970 = 621'355'968'000'000'000;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
constexpr uint64_t kUtcFlag = 0x4000'0000'0000'0000ull;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
constexpr int64_t kTicksPerDay = 864'000'000'000ll;

int64_t UtcTicks(ShopDate::TimePoint instant) {
    return std::chrono::duration_cast<Ticks>(instant.time_since_epoch()).count() + kTicksAt1970;
}

// The clock's range in ticks since year 1: a packed date outside it cannot be
// an instant of the game (from 1677 to 2262 with a nanosecond clock). A
// coarser clock (the browser's counts microseconds) reaches beyond what the
// ticks hold, and then the ticks' own ceiling is the bound.
constexpr int64_t ClockEdgeTicks(ShopDate::TimePoint edge, int64_t beyondTheTicks) {
    if constexpr (std::ratio_less_equal_v<ShopDate::TimePoint::period, Ticks::period>) {
        (void)beyondTheTicks;
        return std::chrono::duration_cast<Ticks>(edge.time_since_epoch()).count() + kTicksAt1970;
    } else {
        (void)edge;
        return beyondTheTicks;
    }
}
constexpr int64_t kEarliestTicks = ClockEdgeTicks(ShopDate::TimePoint::min(), -kTicksCeiling) + 1;
constexpr int64_t kLatestTicks = ClockEdgeTicks(ShopDate::TimePoint::max(), kTicksCeiling) - 1;

std::optional<ShopDate::TimePoint> FromUtcTicks(int64_t ticks) {
    if (ticks < kEarliestTicks || ticks > kLatestTicks) {
        return std::nullopt;
    }
    return ShopDate::TimePoint(
        std::chrono::duration_cast<ShopDate::TimePoint::duration>(Ticks(ticks - kTicksAt1970)));
}

// The device's offset from UTC at that instant, in ticks.
int64_t LocalOffsetTicks(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * 10'000'000ll;
}

}  // namespace

int64_t ShopDate::ToBinary(TimePoint instant) {
    int64_t ticks = UtcTicks(instant);
    // A negative count would spill into the kind bits, so it is wrapped below 2^62: -1 becomes
    // 0x3FFF'FFFF'FFFF'FFFF, which FromBinary turns back into -1.
    if (ticks < 0) {
        ticks += kTicksCeiling;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalFlag);
}

std::optional<ShopDate::TimePoint> ShopDate::FromBinary(int64_t packed) {
    const auto bits = static_cast<uint64_t>(packed);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalFlag) {
        // Ticks near the ceiling stand for instants just before year 1.
        if (ticks > kTicksCeiling - kTicksPerDay) {
            ticks -= kTicksCeiling;
        }
        return FromUtcTicks(ticks);
    }
    if (bits & kUtcFlag) {
        return FromUtcTicks(ticks);
    }
    // Unspecified: a wall-clock time of this device.
    const std::optional<TimePoint> asIfUtc = FromUtcTicks(ticks);
    if (!asIfUtc) {
        return std::nullopt;
    }
    const std::time_t guess = std::chrono::system_clock::to_time_t(*asIfUtc);
    return FromUtcTicks(ticks - LocalOffsetTicks(guess));
}

std::string ShopDate::ToText(TimePoint instant) {
    return std::to_string(ToBinary(instant));
}

std::optional<ShopDate::TimePoint> ShopDate::FromText(std::string_view text) {
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, packed);
    // Parsing stops at the first unusable character, so comparing ptr with end rejects text such
    // as "12x"; a number beyond 64 bits sets the error.
    if (error != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return FromBinary(packed);
}

}  // namespace bellhop::ui
