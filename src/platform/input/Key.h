#pragma once

#include <cstdint>

namespace bellhop::platform {

// The keys the game reads. Escape is also what a phone's back button reports.
enum class Key : uint8_t {
    Escape,
    C,
    F11,
    W,
    A,
    S,
    D,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
};

inline constexpr int32_t KeyCount = static_cast<int32_t>(Key::RightArrow) + 1;

}  // namespace bellhop::platform
