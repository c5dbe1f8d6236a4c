/*
 * Pins down the text helpers, chiefly their edge cases and their counting of UTF-8 characters
 * instead of bytes. Most tests loop over a local table and add the input text to the failure
 * message, since one loop covers many rows. Bubble wrapping uses a parameterised suite instead, so
 * its rows fail separately. That suite measures its output with Split and CharCount, so a fault in
 * either of those can show up there too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "utilities/StringUtil.h"

namespace bellhop::utilities {
namespace {

using Pieces = std::vector<std::string>;

// A separator found n times gives n + 1 pieces, so "a--b--" ends in an empty piece and empty text
// gives one empty piece. An empty separator splits nothing.
TEST(StringUtilTest, SplitKeepsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separator;
        Pieces pieces;
    };
    for (const Case& c :
         {Case{"a,b,,c", ",", {"a", "b", "", "c"}}, Case{"a--b--", "--", {"a", "b", ""}},
          Case{"", ",", {""}}, Case{"abc", "x", {"abc"}}, Case{"abc", "", {"abc"}},
          Case{"一，二，三", "，", {"一", "二", "三"}}}) {
        EXPECT_EQ(StringUtil::Split(c.text, c.separator), c.pieces) << c.text;
    }
}

// The ellipsis comes on top of the limit: "hello" at 3 becomes the six characters "hel...". A
// negative limit acts like 0, and empty text gets no ellipsis even then.
TEST(StringUtilTest, SplitStringByMaxCharsCountsCharacters) {
    struct Case {
        const char* text;
        int maxChars;
        const char* result;
    };
    for (const Case& c : {Case{"hello", 5, "hello"}, Case{"hello", 3, "hel..."},
                          Case{"你好世界", 2, "你好..."}, Case{"你好", 2, "你好"},
                          Case{"abc", 0, "..."}, Case{"abc", -4, "..."}, Case{"", 0, ""}}) {
        EXPECT_EQ(StringUtil::SplitStringByMaxChars(c.text, c.maxChars), c.result) << c.text;
    }
}

// A marker that is missing or empty leaves its side uncut. In "b]a[c]" the start is found at index
// 3, so the "]" at index 1 is passed over and the one at 5 ends the cut.
TEST(StringUtilTest, SplitStringByStartEndCutsOnlyAtMarkersThatOccur) {
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* result;
    };
    for (const Case& c :
         {Case{"<a>text</a>", "<a>", "</a>", "text"}, Case{"text</a>", "<a>", "</a>", "text"},
          Case{"<a>text", "<a>", "</a>", "text"}, Case{"[x] y [z]", "[", "]", "x"},
          // The end is looked for after the start.
          Case{"b]a[c]", "[", "]", "c"}, Case{"plain", "", "", "plain"},
          Case{"plain", "<", ">", "plain"}}) {
        EXPECT_EQ(StringUtil::SplitStringByStartEnd(c.text, c.start, c.end), c.result) << c.text;
    }
}

// The rows cover different distances between cases: "я" lies 32 code points above its capital, "ё"
// 80, and "ł" and "ĺ" just one. Text whose first character has no case comes back unchanged.
TEST(StringUtilTest, RecasesOnlyTheFirstLetter) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    for (const Case& c :
         {Case{"", "", ""}, Case{"hello World", "Hello World", "hello World"},
          Case{"Hi", "Hi", "hi"}, Case{"élan", "Élan", "élan"}, Case{"Яблоко", "Яблоко", "яблоко"},
          Case{"ёж", "Ёж", "ёж"}, Case{"ωμέγα", "Ωμέγα", "ωμέγα"}, Case{"łódź", "Łódź", "łódź"},
          Case{"ĺa", "Ĺa", "ĺa"}, Case{"你好", "你好", "你好"}, Case{"1abc", "1abc", "1abc"}}) {
        EXPECT_EQ(StringUtil::UppercaseFirstLetter(c.text), c.upper) << c.text;
        // Starts from the uppercased column, so this also shows that lowercasing undoes the first
        // step.
        EXPECT_EQ(StringUtil::LowercaseFirstLetter(c.upper), c.lower) << c.text;
    }
    // Malformed input is copied, not mangled.
    EXPECT_EQ(StringUtil::UppercaseFirstLetter("\xE4\xBD"), "\xE4\xBD");
}

// The lone ">" in "a>b" changes too, so brackets are replaced singly, without looking for a
// complete tag.
TEST(StringUtilTest, ReplaceHtmlTagsShowsBracketsInsteadOfTags) {
    EXPECT_EQ(StringUtil::ReplaceHtmlTags("<color=red>x</color> a>b"),
              "〈color=red〉x〈/color〉 a〉b");
    EXPECT_EQ(StringUtil::ReplaceHtmlTags("no tags"), "no tags");
}

struct BubbleCase {
    const char* text;
    int maxLines;
    int maxLineLength;
    const char* ellipsis;
    const char* result;
    // GoogleTest finds this through argument-dependent lookup and uses it to describe a failing
    // row readably.
    friend void PrintTo(const BubbleCase& c, std::ostream* os) {
        *os << '"' << c.text << "\" " << c.maxLines << 'x' << c.maxLineLength;
    }
};

class BubbleTest : public testing::TestWithParam<BubbleCase> {};

TEST_P(BubbleTest, Wraps) {
    const BubbleCase& c = GetParam();
    const std::string result =
        StringUtil::PrepareTextForBubble(c.text, c.maxLines, c.maxLineLength, c.ellipsis);
    EXPECT_EQ(result, c.result);
    // A length of 0 means no wrapping, as the "a b c" row shows, so there is no width to hold the
    // lines to. Otherwise the ellipsis counts towards the width.
    if (c.maxLineLength > 0) {
        for (const std::string& line : StringUtil::Split(result, "\n")) {
            EXPECT_LE(StringUtil::CharCount(line), static_cast<size_t>(c.maxLineLength)) << line;
        }
    }
}

// With two lines of 12, "brown fox" (9) plus "..." (3) just fits. With one line of 9, "aaaa bbbb"
// leaves no room for the ellipsis, so "bbbb" is dropped. A single long word is cut by characters
// instead, and at width 3 only the ellipsis remains. Existing line breaks are kept, while runs of
// blanks shrink to one space.
INSTANTIATE_TEST_SUITE_P(
    Bubbles, BubbleTest,
    testing::Values(BubbleCase{"Hello", 2, 10, "...", "Hello"},
                    BubbleCase{"The quick brown fox", 3, 10, "...", "The quick\nbrown fox"},
                    BubbleCase{"The quick brown fox", 2, 10, "...", "The quick\nbrown fox"},
                    BubbleCase{"The quick brown fox jumps over the lazy dog", 2, 12, "...",
                               "The quick\nbrown fox..."},
                    // The last line gives way to the ellipsis a word at a time.
                    BubbleCase{"aaaa bbbb cccc dddd", 1, 9, "...", "aaaa..."},
                    BubbleCase{"abcdefghij", 1, 6, "...", "abc..."},
                    BubbleCase{"abcdefghij", 3, 4, "...", "abcd\nefgh\nij"},
                    BubbleCase{"我们的酒店很好欢迎光临", 2, 4, "…", "我们的酒\n店很好…"},
                    BubbleCase{"Hi\nthere", 3, 10, "...", "Hi\nthere"},
                    BubbleCase{"Hi\nthere\nyou", 2, 10, "...", "Hi\nthere..."},
                    BubbleCase{"  a \t  b  ", 2, 10, "", "a b"},
                    BubbleCase{"a b c", 0, 0, "...", "a b c"},
                    BubbleCase{"word word word", 1, 3, "...", "..."},
                    BubbleCase{"", 2, 10, "...", ""}));

TEST(StringUtilTest, ConcatJoinsWithoutSeparator) {
    EXPECT_EQ(StringUtil::Concat({"Hotel", "0", "", "Room", "3"}), "Hotel0Room3");
    const std::vector<std::string> parts = {"a", "bc"};
    EXPECT_EQ(StringUtil::Concat(parts), "abc");
    EXPECT_EQ(StringUtil::Concat(std::vector<std::string>{}), "");
}

// "酒店 ok" is 9 bytes in UTF-8 but 5 code points.
TEST(StringUtilTest, CharCountCountsCodePoints) {
    EXPECT_EQ(StringUtil::CharCount(""), 0u);
    EXPECT_EQ(StringUtil::CharCount("abc"), 3u);
    EXPECT_EQ(StringUtil::CharCount("酒店 ok"), 5u);
}

}  // namespace
}  // namespace bellhop::utilities
