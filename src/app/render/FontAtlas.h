#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace bellhop::app {

// The game's font: glyphs of a CJK font for exactly the characters the
// content uses (plus ASCII), baked at a few pixel sizes. Text of any size is
// drawn from the nearest bake at or above it. Works without a window, so
// layout can measure text headless; the UI backend uploads it as a texture.
class FontAtlas {
public:
    // The game's font family, looked up through fontconfig.
    static constexpr const char* kFamily = "WenQuanYi Micro Hei";

    struct Options {
        // Empty: the installed font of kFamily.
        std::string FontPath;
        int FaceIndex = 0;
        // Pixel sizes to rasterise, ascending.
        std::vector<float> BakeSizes = {20.0f, 40.0f, 80.0f};
    };

    FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    // (Re)builds the atlas from the characters of `texts` (UTF-8) plus
    // printable ASCII. Throws ContentError naming the font file when it
    // cannot be read. Not during a UI frame.
    void Build(std::span<const std::string> texts, const Options& options);
    void Build(std::span<const std::string> texts) { Build(texts, Options{}); }

    bool IsBuilt() const { return !_fonts.empty(); }
    // Width and height in pixels of `text` at `pixelSize` (lines split at
    // '\n'), kerned as DrawText draws it.
    glm::vec2 Measure(std::string_view text, float pixelSize) const;
    // The font's pair adjustment between two characters at pixelSize, in
    // pixels (negative pulls them together); 0 for pairs it does not kern.
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    // Whether any pair of neighbours in `text` is kerned (else ImGui's own
    // text drawing places it exactly as kerned drawing would).
    bool HasKernedPair(std::string_view text) const;
    // Walks `text` as kerned drawing places it: for every character but line
    // breaks, its pen position (relative to the text's top-left corner) and
    // its advance.
    void PlaceKerned(std::string_view text, float pixelSize,
                     const std::function<void(char32_t, glm::vec2, float)>& visit) const;
    // Whether the atlas holds a glyph for the code point (no fallback).
    bool HasGlyph(char32_t codePoint) const;
    int GlyphCount() const;
    glm::ivec2 TextureSize() const;
    // Bumped by every Build, so the UI backend knows to upload again.
    uint64_t Generation() const { return _generation; }

    // For the UI backend: the baked font to draw `pixelSize` text with.
    ImFont* FontFor(float pixelSize) const;
    ImFontAtlas* Atlas() const { return _atlas.get(); }

private:
    std::unique_ptr<ImFontAtlas> _atlas;
    std::vector<ImFont*> _fonts;  // owned by the atlas, ascending bake size
    std::vector<float> _sizes;
    // Code point ranges the atlas was built from; it reads them again on a rebuild.
    std::vector<uint16_t> _ranges;
    // FontKerning::ReadPairs of the font, from the bytes the atlas read.
    std::unordered_map<uint32_t, float> _kerning;
    uint64_t _generation = 0;
};

}  // namespace bellhop::app
