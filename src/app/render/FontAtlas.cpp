#include "app/render/FontAtlas.h"

#include <imgui.h>
#include <imgui_internal.h>
#if defined(BELLHOP_FONT_HINTING)
#include <imgui_freetype.h>
#endif

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "app/render/FontKerning.h"
#include "app/render/SystemFont.h"
#include "platform/BellhopError.h"

namespace bellhop::app {

// _ranges stores uint16_t but is handed to ImGui as ImWchar, so the widths must match.
static_assert(sizeof(ImWchar) == sizeof(uint16_t), "the font atlas expects 16-bit glyphs");

FontAtlas::FontAtlas() : _atlas(std::make_unique<ImFontAtlas>()) {}

FontAtlas::~FontAtlas() = default;

void FontAtlas::Build(std::span<const std::string> texts, const Options& given) {
    Options options = given;
    if (options.FontPath.empty()) {
        const std::optional<SystemFont::Face> face = SystemFont::Find(kFamily);
        if (!face) {
            throw platform::ContentError(std::string("no installed font of the family ") + kFamily +
                                         " (Debian: the fonts-wqy-microhei package)");
        }
        options.FontPath = face->file;
        options.FaceIndex = face->index;
    }
    // The file is read once, into the atlas's own heap, and every baked size
    // builds from that one copy: the atlas would read (or copy) one of its
    // own per size, and three copies of a CJK font were the largest block
    // of a rebuild during play. The first size owns it; ClearInputData
    // below lets it go.
    std::ifstream in(options.FontPath, std::ios::binary | std::ios::ate);
    const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (length <= 0 || length > std::numeric_limits<int>::max()) {
        throw platform::ContentError("cannot read font " + options.FontPath);
    }
    void* file = IM_ALLOC(static_cast<size_t>(length));
    in.seekg(0);
    if (!in.read(static_cast<char*>(file), length)) {
        IM_FREE(file);
        throw platform::ContentError("cannot read font " + options.FontPath);
    }
    _atlas->Clear();
    _fonts.clear();
    _sizes.clear();
    _kerning = FontKerning::ReadPairs(
        {static_cast<const unsigned char*>(file), static_cast<size_t>(length)}, options.FaceIndex);
#if defined(BELLHOP_FONT_HINTING)
    // FreeType rasterises with light hinting: stems snap to the pixel grid
    // vertically, so small Latin text is crisp, and the horizontal spacing
    // (and the kerning above) stays as designed. The browser build keeps
    // ImGui's stb_truetype, which does not hint.
    _atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    _atlas->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
#endif

    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(_atlas->GetGlyphRangesDefault());  // ASCII and Latin-1
    for (const std::string& text : texts) {
        builder.AddText(text.data(), text.data() + text.size());
    }
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    _ranges.assign(ranges.begin(), ranges.end());

    if (options.BakeSizes.empty()) {
        IM_FREE(file);  // no size to own it; the atlas cannot be built below
    }
    for (float size : options.BakeSizes) {
        ImFontConfig config;
        config.FontNo = options.FaceIndex;
        // CJK glyphs gain nothing from horizontal oversampling and it would
        // triple the atlas.
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        // Owned, so that the atlas takes the data as it is instead of
        // copying it; all but the first size then disown it again, so that
        // it is freed once.
        config.FontDataOwnedByAtlas = true;
        ImFont* font = _atlas->AddFontFromMemoryTTF(file, static_cast<int>(length), size, &config,
                                                    _ranges.data());
        if (!_fonts.empty()) {
            _atlas->ConfigData.back().FontDataOwnedByAtlas = false;
        }
        if (font == nullptr) {
            throw platform::ContentError("cannot load font " + options.FontPath + " face " +
                                         std::to_string(options.FaceIndex));
        }
        _fonts.push_back(font);
        _sizes.push_back(size);
    }
    if (_fonts.empty() || !_atlas->Build()) {
        _atlas->Clear();
        _fonts.clear();
        _sizes.clear();
        throw platform::ContentError("cannot build a font atlas from " + options.FontPath);
    }
    // The sizes point into the file's copy, which goes with this scope; a
    // rebuild adds the fonts again anyway.
    _atlas->ClearInputData();
    ++_generation;
}

// Relies on ascending sizes: with bakes of 20, 40 and 80, a request for 30 gets the 40 bake, and
// 100 gets the 80 bake, drawn enlarged.
ImFont* FontAtlas::FontFor(float pixelSize) const {
    for (size_t i = 0; i < _fonts.size(); ++i) {
        if (_sizes[i] >= pixelSize) {
            return _fonts[i];
        }
    }
    return _fonts.empty() ? nullptr : _fonts.back();
}

glm::vec2 FontAtlas::Measure(std::string_view text, float pixelSize) const {
    ImFont* font = FontFor(pixelSize);
    if (font == nullptr || text.empty()) {
        return {0.0f, 0.0f};
    }
    ImVec2 size =
        font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    if (!HasKernedPair(text)) {
        return {size.x, size.y};
    }
    // The kerned walk's widest line; lines as ImGui counts them.
    float widest = 0.0f;
    PlaceKerned(text, pixelSize, [&widest](char32_t, glm::vec2 pen, float advance) {
        widest = std::max(widest, pen.x + advance);
    });
    return {widest, size.y};
}

void FontAtlas::PlaceKerned(std::string_view text, float pixelSize,
                            const std::function<void(char32_t, glm::vec2, float)>& visit) const {
    ImFont* font = FontFor(pixelSize);
    if (font == nullptr) {
        return;
    }
    const float scale = pixelSize / font->FontSize;
    glm::vec2 pen(0.0f);
    unsigned int previous = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        unsigned int c = 0;
        at += ImTextCharFromUtf8(&c, at, end);
        if (c == '\n') {
            pen = glm::vec2(0.0f, pen.y + pixelSize);
            previous = 0;
            continue;
        }
        if (c == '\r') {
            continue;
        }
        pen.x += Kerning(previous, c, pixelSize);
        const float advance = font->GetCharAdvance(static_cast<ImWchar>(c)) * scale;
        visit(c, pen, advance);
        pen.x += advance;
        previous = c;
    }
}

float FontAtlas::Kerning(char32_t left, char32_t right, float pixelSize) const {
    if (left == 0 || left > 0xFFFF || right > 0xFFFF) {
        return 0.0f;
    }
    auto found = _kerning.find(FontKerning::Key(left, right));
    return found == _kerning.end() ? 0.0f : found->second * pixelSize;
}

bool FontAtlas::HasKernedPair(std::string_view text) const {
    if (_kerning.empty()) {
        return false;
    }
    // Only printable ASCII pairs are kerned: bytes are characters there.
    for (size_t i = 1; i < text.size(); ++i) {
        const auto left = static_cast<unsigned char>(text[i - 1]);
        const auto right = static_cast<unsigned char>(text[i]);
        if (left < 0x80 && right < 0x80 && _kerning.count(FontKerning::Key(left, right)) != 0) {
            return true;
        }
    }
    return false;
}

bool FontAtlas::HasGlyph(char32_t codePoint) const {
    // Without this limit the cast would wrap, and 0x10041 would be looked up as 0x0041, the letter
    // A.
    if (_fonts.empty() || codePoint > 0xFFFF) {
        return false;
    }
    return _fonts.front()->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

int FontAtlas::GlyphCount() const {
    // Counts one bake, not the sum, as each is built from the same ranges.
    return _fonts.empty() ? 0 : _fonts.front()->Glyphs.Size;
}

glm::ivec2 FontAtlas::TextureSize() const {
    return {_atlas->TexWidth, _atlas->TexHeight};
}

}  // namespace bellhop::app
