#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop::utilities {

// Text helpers. Texts are UTF-8; wherever a length or position counts
// characters it counts Unicode code points, so Chinese texts are never cut
// inside a character.
class StringUtil {
public:
    // Every piece between occurrences of the separator, empty pieces
    // included; an empty separator gives the whole text as one piece.
    static std::vector<std::string> Split(std::string_view strValue, std::string_view splitValue);
    // The text when it has at most maxChars characters, else its first
    // maxChars characters followed by "...".
    static std::string SplitStringByMaxChars(std::string_view strValue, int32_t maxChars);
    // What lies after the first `start` and before the next `end`; a marker
    // that does not occur (or is empty) cuts nothing.
    static std::string SplitStringByStartEnd(std::string_view strValue, std::string_view start,
                                             std::string_view end);
    // The first letter re-cased (Latin, Greek and Cyrillic letters; others
    // stay as they are), the rest unchanged.
    static std::string UppercaseFirstLetter(std::string_view value);
    static std::string LowercaseFirstLetter(std::string_view value);
    // "<" and ">" become the CJK angle brackets "〈" and "〉", so that player
    // text shows its brackets instead of being read as tags.
    static std::string ReplaceHtmlTags(std::string_view value);
    // Word-wraps the text into lines of at most maxLineLength characters,
    // joined by "\n". Words are broken only when longer than a line (so text
    // without blanks, like Chinese, wraps at the line length). Blanks and tabs
    // between words fold into one blank; line breaks in the text are kept.
    // With more than maxLines lines the rest is dropped and the last line
    // ends with the ellipsis, shortened (at a blank where it can) so that the
    // ellipsis still fits. A limit of 0 or less means no limit.
    static std::string PrepareTextForBubble(std::string_view text, int32_t maxLines,
                                            int32_t maxLineLength, std::string_view ellipsis);
    // The texts one after another, in one allocation.
    static std::string Concat(std::span<const std::string> texts);
    static std::string Concat(std::initializer_list<std::string_view> texts);

    // Number of characters (code points) in a UTF-8 text.
    static size_t CharCount(std::string_view text);
};

}  // namespace bellhop::utilities
