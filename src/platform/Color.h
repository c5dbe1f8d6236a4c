#pragma once

#include <optional>
#include <string_view>

namespace bellhop::platform {

// A colour with float channels, normally in [0, 1]. Text tags, sprites and
// meshes all use it. Default-constructed it is opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Parses an HTML colour text: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"
    // (hex digits in either case; alpha is 1 when not given). Anything else
    // gives nothing.
    static constexpr std::optional<Color> FromHtml(std::string_view text) {
        if (text.size() < 2 || text.front() != '#') {
            return std::nullopt;
        }
        text.remove_prefix(1);
        const bool shortForm = text.size() == 3 || text.size() == 4;
        if (!shortForm && text.size() != 6 && text.size() != 8) {
            return std::nullopt;
        }
        const size_t width = shortForm ? 1 : 2;
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i * width < text.size(); ++i) {
            int value = 0;
            for (size_t j = 0; j < width; ++j) {
                const int digit = HexDigit(text[i * width + j]);
                if (digit < 0) {
                    return std::nullopt;
                }
                value = value * 16 + digit;
            }
            // "#F80" means "#FF8800".
            channels[i] = static_cast<float>(shortForm ? value * 17 : value) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }

private:
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }
};

}  // namespace bellhop::platform
