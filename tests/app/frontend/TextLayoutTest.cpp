/*
 * Checks how text runs are broken into lines and placed in a box, and how UTF-8 is read and
 * written. The metrics here give every character the same width, so the tests need no font and
 * positions can be worked out by hand. A layout call turns runs into pieces, each with the index
 * of its run, a position and a size; a helper joins pieces at the same height back into strings
 * for comparison.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/frontend/TextLayout.h"
#include "app/frontend/Utf8.h"

namespace bellhop::app::testing {
namespace {

using platform::TextAnchor;
using platform::TextRun;

// Every character is 10 units wide at size 20 (half the size); sprites are
// one and a half times the size.
class FixedMetrics : public TextLayout::Metrics {
public:
    float TextWidth(std::string_view text, float pixelSize) const override {
        float count = 0.0f;
        // Counts code points, not bytes; Next moves i forward, so the loop has no step of its own.
        // The 6 bytes of 现金 make 2 characters, 20 units at size 20.
        for (size_t i = 0; i < text.size();) {
            Utf8::Next(text, i);
            count += 1.0f;
        }
        return count * pixelSize * 0.5f;
    }
    float SpriteWidth(const TextRun&, float pixelSize) const override { return pixelSize * 1.5f; }
};

TextRun Plain(std::string text) {
    TextRun run;
    run.text = std::move(text);
    return run;
}

// The lines as text, pieces of a line joined, sprites as "@".
std::vector<std::string> Lines(const TextLayout& layout, const std::vector<TextRun>& runs) {
    std::vector<std::string> lines;
    float lineY = -1.0f;
    for (const TextLayout::Piece& piece : layout.Pieces()) {
        // A new height starts a new line. This relies on the pieces coming line by line and on
        // those of one line having exactly the same y.
        if (lines.empty() || piece.Position.y != lineY) {
            lines.emplace_back();
            lineY = piece.Position.y;
        }
        lines.back() += runs[piece.Run].kind == TextRun::Kind::Sprite ? std::string("@")
                                                                      : std::string(piece.Text);
    }
    return lines;
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksLinesWhereTheyNoLongerFit) {
    const WrapCase& c = GetParam();
    const std::vector<TextRun> runs = {Plain(c.text)};
    TextLayout layout;
    layout.Layout(runs, 20.0f, {c.width, 200.0f}, c.wrap, TextAnchor::UpperLeft, FixedMetrics());
    EXPECT_EQ(Lines(layout, runs), c.lines);
    EXPECT_EQ(layout.LineCount(), static_cast<int>(c.lines.size()));
}

// A line may be filled exactly: 7 characters of 10 fit in 70, while in 60 the "12" moves down.
// Blanks at a break hang over the edge, so "Cash" with its three blanks stays whole at 70 units in
// a box of 50. A word wider than the box is not cut either, as the 90 units of "Reception" show,
// but Chinese text breaks without a blank, here after four characters in 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        // 10 units a character.
        WrapCase{"FitsOnOneLine", "Room 12", 70.0f, true, {"Room 12"}},
        WrapCase{"BreaksAtTheBlank", "Room 12", 60.0f, true, {"Room ", "12"}},
        WrapCase{"BlanksStayAtTheEndOfTheirLine", "Cash   100", 50.0f, true, {"Cash   ", "100"}},
        WrapCase{"KeepsALongWordWhole", "Reception desk", 50.0f, true, {"Reception ", "desk"}},
        WrapCase{
            "BreaksBetweenChineseCharacters", "欢迎光临本店", 40.0f, true, {"欢迎光临", "本店"}},
        WrapCase{"MixedScripts", "现金 123", 40.0f, true, {"现金 ", "123"}},
        WrapCase{"ExplicitBreaks", "Level 3\nNext", 300.0f, true, {"Level 3", "Next"}},
        WrapCase{"NoWrapKeepsLongLines", "Room 12 upgraded", 40.0f, false, {"Room 12 upgraded"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, AlignsEachLineAndTheBlockInTheBox) {
    const std::vector<TextRun> runs = {Plain("abcd\nab")};  // 40 and 20 wide, 20 high each
    struct Case {
        TextAnchor anchor;
        // Distances from the box's left and top edges, with y growing downwards. Centred, the
        // lines start at (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40; at the bottom the block
        // starts at 100 - 40 = 60.
        float firstX, secondX, top;
    };
    // Box 100 x 100: two lines make a block 40 high.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 0},      {TextAnchor::UpperCenter, 30, 40, 0},
        {TextAnchor::MiddleRight, 60, 80, 30}, {TextAnchor::MiddleCenter, 30, 40, 30},
        {TextAnchor::LowerLeft, 0, 0, 60},     {TextAnchor::LowerRight, 60, 80, 60},
    };
    TextLayout layout;
    for (const Case& c : cases) {
        layout.Layout(runs, 20.0f, {100.0f, 100.0f}, true, c.anchor, FixedMetrics());
        ASSERT_EQ(layout.Pieces().size(), 2u);
        const auto& first = layout.Pieces()[0];
        const auto& second = layout.Pieces()[1];
        EXPECT_FLOAT_EQ(first.Position.x, c.firstX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(second.Position.x, c.secondX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(first.Position.y, c.top) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(second.Position.y, c.top + 20.0f) << static_cast<int>(c.anchor);
    }
    EXPECT_EQ(layout.Extent(), glm::vec2(40.0f, 40.0f));
}

TEST(TextLayout, ColourRunsAndInlineSpritesFollowOneAnother) {
    TextRun red = Plain("+50");
    red.hasColor = true;
    red.color = {1, 0, 0, 1};
    TextRun coin;
    coin.kind = TextRun::Kind::Sprite;
    coin.spriteAsset = "CashIcon";
    const std::vector<TextRun> runs = {coin, Plain(" "), red, Plain(" cash")};
    TextLayout layout;
    // Sprite 30, blank 10, "+50" 30, " cash" 50: 120 in all; centred in 200.
    layout.Layout(runs, 20.0f, {200.0f, 20.0f}, true, TextAnchor::MiddleCenter, FixedMetrics());
    ASSERT_EQ(layout.Pieces().size(), 4u);
    // Half of what the line leaves free: (200 - 120) / 2.
    const float left = 40.0f;
    const float expectedX[] = {left, left + 30, left + 40, left + 70};
    const float expectedWidth[] = {30, 10, 30, 50};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.Pieces()[i].Run, i);
        EXPECT_FLOAT_EQ(layout.Pieces()[i].Position.x, expectedX[i]) << i;
        EXPECT_FLOAT_EQ(layout.Pieces()[i].Size.x, expectedWidth[i]) << i;
        EXPECT_FLOAT_EQ(layout.Pieces()[i].Size.y, 20.0f) << i;
    }
    EXPECT_EQ(layout.Pieces()[2].Text, "+50");

    // A sprite that does not fit starts the next line.
    layout.Layout(runs, 20.0f, {35.0f, 100.0f}, true, TextAnchor::UpperLeft, FixedMetrics());
    // The icon's 30 fit in 35 and the blank hangs over; "+50" takes 30 of the next line. The run "
    // cash" is split: its blank ends that line, and its word, 40 wide, stands alone though it is
    // wider than the box.
    EXPECT_EQ(Lines(layout, runs), (std::vector<std::string>{"@ ", "+50 ", "cash"}));
}

TEST(Utf8, ReadsAndWritesCodePoints) {
    // One character for each UTF-8 length, 1 to 4 bytes, so the text is 10 bytes long.
    const std::u32string codes = {U'a', U'é', U'现', U'\U0001F600'};
    std::string text;
    for (char32_t c : codes) {
        Utf8::Append(text, c);
    }
    EXPECT_EQ(text, "a\xC3\xA9\xE7\x8E\xB0\xF0\x9F\x98\x80");
    size_t i = 0;
    for (char32_t c : codes) {
        EXPECT_EQ(Utf8::Next(text, i), c);
    }
    EXPECT_EQ(i, text.size());
    // A cut sequence reads as one replacement character per byte.
    const std::string cut = "\xE7\x8E";
    i = 0;
    EXPECT_EQ(Utf8::Next(cut, i), Utf8::kReplacement);
    // Even on bad input Next moves on by a byte, which lets a loop such as the one in TextWidth
    // come to an end.
    EXPECT_EQ(i, 1u);
}

}  // namespace
}  // namespace bellhop::app::testing
