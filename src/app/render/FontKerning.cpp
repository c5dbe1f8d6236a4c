/*
 * Tabulates a font's kerning by asking stb_truetype, compiled privately into this file, about
 * every ordered pair of visible ASCII characters.
 */
#include "app/render/FontKerning.h"

#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace bellhop::app {

std::unordered_map<uint32_t, float> FontKerning::ReadPairs(std::span<const unsigned char> font,
                                                           int faceIndex) {
    std::unordered_map<uint32_t, float> pairs;
    if (font.empty()) {
        return pairs;
    }
    const int offset = stbtt_GetFontOffsetForIndex(font.data(), faceIndex);
    stbtt_fontinfo info;
    // The offset is negative when the file has no face of that index; testing it first keeps it
    // out of stbtt_InitFont.
    if (offset < 0 || stbtt_InitFont(&info, font.data(), offset) == 0) {
        return pairs;
    }
    // The scale ImGui bakes its sizes with: pixel height, ascent to descent.
    const float perPixel = stbtt_ScaleForPixelHeight(&info, 1.0f);
    // Indexed by character code, so each glyph is looked up once, not once per pair.
    std::vector<int> glyphs(127, 0);
    for (int c = 32; c < 127; ++c) {
        glyphs[static_cast<size_t>(c)] = stbtt_FindGlyphIndex(&info, c);
    }
    for (int left = 33; left < 127; ++left) {
        for (int right = 33; right < 127; ++right) {
            const int adjustment = stbtt_GetGlyphKernAdvance(
                &info, glyphs[static_cast<size_t>(left)], glyphs[static_cast<size_t>(right)]);
            if (adjustment != 0) {
                // With 2000 font units from ascent to descent, an adjustment of -100 is stored as
                // -0.05, which FontAtlas::Kerning turns into -2 pixels at size 40.
                pairs.emplace(Key(static_cast<char32_t>(left), static_cast<char32_t>(right)),
                              static_cast<float>(adjustment) * perPixel);
            }
        }
    }
    return pairs;
}

}  // namespace bellhop::app
