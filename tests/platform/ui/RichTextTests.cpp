/*
 * Checks how text with colour and sprite tags is split into runs, and that a Text component keeps
 * its runs in step with its contents. Parsed runs are turned into short strings, so a table of
 * inputs and expected lists can be compared with plain equality. Malformed or unknown tags are
 * expected to remain visible as text and not to vanish or fail. The component test then changes
 * text and flag in turn and reads the runs after each change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace bellhop::platform {
namespace {

// A run as a short readable string: 'text' (own colour), #RRGGBBAA'text',
// or [asset|name|index] for a sprite.
std::string Describe(const TextRun& run) {
    // Returns before the colour is looked at, so the expected strings say nothing about a sprite's
    // colour, even for one inside a colour tag.
    if (run.kind == TextRun::Kind::Sprite) {
        return "[" + run.spriteAsset + "|" + run.spriteName + "|" +
               std::to_string(run.spriteIndex) + "]";
    }
    std::string prefix;
    if (run.hasColor) {
        // Exactly enough for the hash sign, eight hex digits and the terminating zero.
        char hex[10];
        // Adding 0.5 rounds to the nearest byte. The int conversion alone truncates, so a channel
        // stored as slightly less than 128 / 255 would print as 7F and not 80.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", int(run.color.r * 255.0f + 0.5f),
                      int(run.color.g * 255.0f + 0.5f), int(run.color.b * 255.0f + 0.5f),
                      int(run.color.a * 255.0f + 0.5f));
        prefix = hex;
    }
    return prefix + "'" + run.text + "'";
}

// Shares its name with the parser but returns descriptions, which GoogleTest can compare and print
// directly.
std::vector<std::string> Parse(const std::string& text) {
    std::vector<TextRun> runs;
    RichText::Parse(text, runs);
    std::vector<std::string> described;
    for (const TextRun& run : runs) {
        described.push_back(Describe(run));
    }
    return described;
}

// One input and the runs it must give, in the notation of Describe. An empty list means no run at
// all, not one run with empty text.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> runs;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoRuns) {
    EXPECT_EQ(Parse(GetParam().text), GetParam().runs) << GetParam().text;
}

// Colours nest, so closing the inner tag in Nested restores the red of the outer one. Short
// colours double their digits: F80 becomes FF8800, with FF as alpha. In FiveDigitColourIsText the
// bad opening tag stays as text, and its closing tag is then dropped like any stray one. Text on
// both sides of a dropped tag joins into one run, as in 'ab'. A sprite given only by name has
// index -1, which differs from a real index 0.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"Plain", "Hello, guest", {"'Hello, guest'"}},
        ParseCase{
            "ChineseKeepsBytes", "升级<color=#00FF00>完成</color>", {"'升级'", "#00FF00FF'完成'"}},
        ParseCase{"EightDigitColour", "<color=#00FF00FF>+1</color>", {"#00FF00FF'+1'"}},
        ParseCase{"SixDigitColourBetweenPlain",
                  "a<color=#ff0000>b</color>c",
                  {"'a'", "#FF0000FF'b'", "'c'"}},
        ParseCase{"TranslucentShorthand", "<#FF000080>x", {"#FF000080'x'"}},
        ParseCase{"QuotedAndNamedAndUpperCase",
                  "<color=\"#0000FF\">q</color><COLOR=orange>o</COLOR>",
                  {"#0000FFFF'q'", "#FF8000FF'o'"}},
        ParseCase{"Nested",
                  "<color=#FF0000>r<color=#0000FF>b</color>r</color>n",
                  {"#FF0000FF'r'", "#0000FFFF'b'", "#FF0000FF'r'", "'n'"}},
        ParseCase{"UnclosedColourRunsToTheEnd", "<color=#FF0000>abc", {"#FF0000FF'abc'"}},
        ParseCase{"StrayCloseIsDropped", "a</color>b", {"'ab'"}},
        ParseCase{"SpriteAssetAndIndex",
                  "<sprite=\"CashIcon\" index=0> 12000",
                  {"[CashIcon||0]", "' 12000'"}},
        ParseCase{"SpriteByName", "<sprite name=\"Clock\">1:00", {"[|Clock|-1]", "'1:00'"}},
        ParseCase{
            "SpriteByIndexOnly", "x<sprite=3>y<sprite index=4>", {"'x'", "[||3]", "'y'", "[||4]"}},
        ParseCase{"SpriteInsideColour",
                  "<color=#00FF00FF><sprite=\"CashIcon\" index=0> 5</color>",
                  {"[CashIcon||0]", "#00FF00FF' 5'"}},
        ParseCase{"SpriteIgnoresTint", "<sprite=\"AdsIcon\" index=1 tint=1>", {"[AdsIcon||1]"}},
        ParseCase{"UnknownTagsAreText", "<b>bold</b>", {"'<b>bold</b>'"}},
        ParseCase{"BadColourIsText", "<color=#GG0000>x", {"'<color=#GG0000>x'"}},
        ParseCase{"ShortColour", "<color=#F80>x</color>", {"#FF8800FF'x'"}},
        ParseCase{"FiveDigitColourIsText", "<color=#FFFFF>x</color>", {"'<color=#FFFFF>x'"}},
        ParseCase{"ColourWithoutValueIsText", "<color>x", {"'<color>x'"}},
        ParseCase{"EmptySpriteIsText", "<sprite>", {"'<sprite>'"}},
        ParseCase{"BadSpriteIndexIsText", "<sprite index=x>", {"'<sprite index=x>'"}},
        ParseCase{
            "UnterminatedQuoteIsText", "<sprite=\"Cash index=0>", {"'<sprite=\"Cash index=0>'"}},
        ParseCase{"LoneAngleBrackets", "1 < 2 > 0", {"'1 < 2 > 0'"}},
        ParseCase{"UnclosedTagIsText", "a <color=#FF0000", {"'a <color=#FF0000'"}},
        ParseCase{"AngleBeforeRealTag", "1 < 2 <color=red>x</color>", {"'1 < 2 '", "#FF0000FF'x'"}},
        ParseCase{"EmptyTag", "<>", {"'<>'"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same component is used throughout, so runs left over from an earlier step would show up as a
// wrong count or text.
TEST(TextComponent, RunsFollowTheTextAndTheRichTextFlag) {
    GameObject object("Label");
    auto* text = object.AddComponent<Text>();
    EXPECT_TRUE(text->runs().empty());

    text->SetText("<color=#00FF00FF>+1</color>");
    // Must stop the test on failure, because the next lines access the first run.
    ASSERT_EQ(text->runs().size(), 1u);
    EXPECT_TRUE(text->runs()[0].hasColor);
    EXPECT_EQ(text->runs()[0].text, "+1");

    // No new text is set here: switching the flag alone has to rebuild the runs from the stored
    // markup, which was kept unparsed.
    text->SetRichText(false);
    ASSERT_EQ(text->runs().size(), 1u);
    EXPECT_FALSE(text->runs()[0].hasColor);
    EXPECT_EQ(text->runs()[0].text, "<color=#00FF00FF>+1</color>");

    text->SetRichText(true);
    text->SetText("12.0k");
    ASSERT_EQ(text->runs().size(), 1u);
    EXPECT_EQ(text->runs()[0].text, "12.0k");
    // The source text stays readable next to the runs. The two are equal here only because this
    // string contains no tags.
    EXPECT_EQ(text->text(), "12.0k");
}

}  // namespace
}  // namespace bellhop::platform
