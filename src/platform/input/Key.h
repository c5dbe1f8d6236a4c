#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

// Key names as scripts and settings write them ("Escape", "UpArrow").
inline constexpr std::array<std::string_view, KeyCount> kKeyNames = {
    "Escape", "C", "F11", "W", "A", "S", "D", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};

constexpr std::string_view KeyName(Key key) {
    return kKeyNames[static_cast<size_t>(key)];
}

constexpr std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

}  // namespace bellhop::platform
