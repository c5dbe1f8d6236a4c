#include "app/render/FontAtlas.h"

#include <imgui.h>

#include <cfloat>
#include <fstream>
#include <limits>
#include <optional>

#include "app/render/SystemFont.h"
#include "platform/BellhopError.h"

namespace bellhop::app {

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
    return {size.x, size.y};
}

bool FontAtlas::HasGlyph(char32_t codePoint) const {
    if (_fonts.empty() || codePoint > 0xFFFF) {
        return false;
    }
    return _fonts.front()->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

int FontAtlas::GlyphCount() const {
    return _fonts.empty() ? 0 : _fonts.front()->Glyphs.Size;
}

glm::ivec2 FontAtlas::TextureSize() const {
    return {_atlas->TexWidth, _atlas->TexHeight};
}

}  // namespace bellhop::app
