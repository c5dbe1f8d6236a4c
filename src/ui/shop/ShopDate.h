#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bellhop::ui {

// The shop's saved dates: the decimal text of a signed 64-bit packed date.
// Bits 0-61 count 100-nanosecond ticks since 0001-01-01 00:00, bits 62-63
// the kind (0 unspecified, 1 UTC, 2 local). A local date is packed with its
// ticks in UTC, so local dates read as negative numbers; reading one gives
// the same instant on whatever zone the device is in now.
class ShopDate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Packs the instant as a local date.
    static int64_t ToBinary(TimePoint instant);
    // The instant a packed date stands for; an unspecified date is read as
    // the device's local wall time. Nothing for a date the clock cannot hold
    // (before 1677 or after 2262).
    static std::optional<TimePoint> FromBinary(int64_t packed);

    static std::string ToText(TimePoint instant);
    // Nothing when the text is not a whole signed 64-bit number, or is a date
    // the clock cannot hold.
    static std::optional<TimePoint> FromText(std::string_view text);
};

}  // namespace bellhop::ui
