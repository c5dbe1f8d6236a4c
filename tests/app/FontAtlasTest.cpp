#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/render/FontAtlas.h"
#include "app/render/SystemFont.h"
#include "platform/BellhopError.h"

namespace bellhop::app {
namespace {

// Builds without a window: layout measures text headless.
class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { _fonts.Build(_texts); }

    std::vector<std::string> _texts = {"现金 123", "等级"};
    FontAtlas _fonts;
};

TEST_F(FontAtlasTest, HoldsTheGlyphsOfItsTextsAndAsciiButNotAWholeCjkRange) {
    for (char32_t c : {U'现', U'金', U'等', U'级', U'A', U'z', U'0', U'?'}) {
        EXPECT_TRUE(_fonts.HasGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
    // This character is in neither text, so finding it would mean glyphs are loaded beyond those
    // asked for.
    EXPECT_FALSE(_fonts.HasGlyph(U'客'));
    EXPECT_LT(_fonts.GlyphCount(), 300);
    // The limit is on the area, not on each side: 4096 x 1024 would pass too.
    EXPECT_LE(_fonts.TextureSize().x * _fonts.TextureSize().y, 2048 * 2048);
}

TEST_F(FontAtlasTest, MeasuresTextInProportionToItsSize) {
    const glm::vec2 one = _fonts.Measure("现", 40.0f);
    const glm::vec2 two = _fonts.Measure("现金", 40.0f);
    // A CJK character is nearly as wide as a line is tall.
    EXPECT_GT(one.x, 30.0f);
    EXPECT_LE(one.x, 40.0f);
    EXPECT_NEAR(one.y, 40.0f, 1.0f);
    EXPECT_NEAR(two.x, 2.0f * one.x, 1.0f);
    // Sizes between bakes scale the nearest bake (within its pixel rounding).
    const float widthPerPixel = _fonts.Measure("现金 123", 40.0f).x / 40.0f;
    for (float size : {13.0f, 30.0f, 56.0f, 120.0f}) {
        // Dividing by the size makes widths at different sizes comparable; each may stray 5
        // percent from the ratio at 40 px.
        EXPECT_NEAR(_fonts.Measure("现金 123", size).x / size, widthPerPixel, 0.05f * widthPerPixel)
            << "at " << size << " px";
    }
    // Two lines of 40 px make 80, and the longer line, "12", sets the width.
    EXPECT_NEAR(_fonts.Measure("12\n3", 40.0f).y, 80.0f, 1.0f);
    EXPECT_GT(_fonts.Measure("12\n3", 40.0f).x, _fonts.Measure("3", 40.0f).x);
    // Empty text has no height either, not that of one blank line.
    EXPECT_EQ(_fonts.Measure("", 40.0f), glm::vec2(0.0f));
}

// The font's own pairs: "AV" and "To" sit closer than their letters' advances
// add up to, a pair it does not kern is exactly their sum, and the atlas
// measures what it kerns.
TEST_F(FontAtlasTest, LatinPairsAreKernedAsTheFontSays) {
    const float size = 40.0f;
    auto width = [&](const char* text) { return _fonts.Measure(text, size).x; };
    for (const char* pair : {"AV", "To", "Te"}) {
        const float kern =
            _fonts.Kerning(static_cast<char32_t>(pair[0]), static_cast<char32_t>(pair[1]), size);
        EXPECT_LT(kern, -0.5f) << pair;
        const std::string left(1, pair[0]);
        const std::string right(1, pair[1]);
        EXPECT_NEAR(width(pair), width(left.c_str()) + width(right.c_str()) + kern, 0.01f) << pair;
        EXPECT_TRUE(_fonts.HasKernedPair(pair));
    }
    EXPECT_EQ(_fonts.Kerning(U'o', U'k', size), 0.0f);
    EXPECT_NEAR(width("ok"), width("o") + width("k"), 0.01f);
    EXPECT_FALSE(_fonts.HasKernedPair("现金 123"));
    // Twice the size, twice the adjustment; lines are measured one by one.
    EXPECT_NEAR(_fonts.Kerning(U'A', U'V', 2.0f * size), 2.0f * _fonts.Kerning(U'A', U'V', size),
                0.01f);
    EXPECT_NEAR(width("AV\nok"), std::max(width("AV"), width("ok")), 0.01f);
}

TEST_F(FontAtlasTest, RebuildingReplacesTheGlyphSet) {
    const uint64_t generation = _fonts.Generation();
    const std::vector<std::string> texts = {"客房"};
    _fonts.Build(texts);
    EXPECT_GT(_fonts.Generation(), generation);
    EXPECT_TRUE(_fonts.HasGlyph(U'客'));
    EXPECT_FALSE(_fonts.HasGlyph(U'现'));
}

TEST(SystemFontTest, TheGamesFamilyIsFoundAndAnUnknownOneIsNotSubstituted) {
    const std::optional<SystemFont::Face> regular = SystemFont::Find(FontAtlas::kFamily);
    ASSERT_TRUE(regular);
    EXPECT_TRUE(std::filesystem::is_regular_file(regular->file)) << regular->file;
    // The collection's second face is the monospaced one.
    const std::optional<SystemFont::Face> mono =
        SystemFont::Find(std::string(FontAtlas::kFamily).append(" Mono"));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->file, regular->file);
    EXPECT_NE(mono->index, regular->index);
    // fontconfig would offer some other font; its glyphs may not be ours.
    EXPECT_FALSE(SystemFont::Find("No Such Family Of Bellhop"));
}

TEST(FontAtlasErrorTest, AMissingFontFileIsAContentErrorNamingIt) {
    FontAtlas fonts;
    FontAtlas::Options options;
    options.FontPath = "/nonexistent/font.ttc";
    const std::vector<std::string> texts = {"现金"};
    try {
        fonts.Build(texts, options);
        // FAIL returns from the test at once, so the IsBuilt check below is reached only after a
        // ContentError was caught.
        FAIL() << "no error";
    } catch (const platform::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/font.ttc"), std::string::npos);
    }
    EXPECT_FALSE(fonts.IsBuilt());
}

}  // namespace
}  // namespace bellhop::app
