#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

namespace bellhop::app {

// The font's own pair adjustments (its kern table or GPOS pairs) for the
// printable ASCII letters, read once when the atlas is built: Latin text
// then sits as the font's designer spaced it ("AV", "To", "Te"). CJK text
// has no pairs to apply.
class FontKerning {
public:
    static constexpr uint32_t Key(char32_t left, char32_t right) {
        return (static_cast<uint32_t>(left) << 16) | static_cast<uint32_t>(right);
    }
    // Each pair that moves: the adjustment in pixels per pixel of font size
    // (the same scale the atlas sizes its fonts by), from the bytes of the
    // font file the atlas has read. Empty when the face cannot be read or
    // has no pairs.
    static std::unordered_map<uint32_t, float> ReadPairs(std::span<const unsigned char> font,
                                                         int faceIndex);
};

}  // namespace bellhop::app
