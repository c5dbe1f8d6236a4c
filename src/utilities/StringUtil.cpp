/*
 * Cuts, splits, recases, wraps and joins UTF-8 text. Lengths given by callers count characters,
 * while string views work in bytes, so ByteOffsetOfChar translates between them wherever text is
 * cut to a length. Recasing decodes the first character, maps it through range rules for Latin,
 * Greek and Cyrillic letters and encodes it again. Bubble text is split at line breaks, wrapped
 * line by line, limited to a number of lines and joined again.
 */
#include "utilities/StringUtil.h"

#include <algorithm>

namespace bellhop::utilities {

namespace {

// Bytes of the form 10xxxxxx continue a character; counting the other bytes therefore counts
// characters.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Byte offset of the character number `chars` (or the text's size when it
// has fewer characters). Stray continuation bytes stick to the character
// before them, so a cut never splits a sequence.
size_t ByteOffsetOfChar(std::string_view text, size_t chars) {
    size_t offset = 0;
    for (size_t seen = 0; offset < text.size(); ++offset) {
        // The count rises on bytes that begin a character, and the loop stops at the one numbered
        // chars. For "éa" and 1 it passes both bytes of "é" and stops at offset 2.
        if (!IsContinuationByte(text[offset]) && seen++ == chars) {
            break;
        }
    }
    return std::min(offset, text.size());
}

// One decoded character of a well-formed sequence; malformed bytes decode as
// nothing and are copied as they are.
struct Decoded {
    char32_t codePoint = 0;
    // 0 marks a malformed start, since a decoded character takes at least one byte.
    size_t length = 0;
};

// The text must not be empty. The lead byte gives the length and the top bits, and each
// continuation byte adds six more: C3 A9 starts with 3, and 3 * 64 + 41 is 233, U+00E9.
Decoded DecodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80u) {
        return {lead, 1};
    }
    size_t length = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return {};
    }
    // Has to come before the loop, which reads length bytes.
    if (text.size() < length) {
        return {};
    }
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(text[i])) {
            return {};
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    return {codePoint, length};
}

// Reverses DecodeFirst, choosing the shortest form: U+00E9 splits into 3 and 41 and becomes C3 A9.
void AppendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Latin Extended-A pairs letters as neighbours; in these blocks the capital
// has the even code point, in the others the odd one. The Turkish dotted and
// dotless i (U+0130, U+0131) are no such pair and stay as they are.
bool ExtendedAUpperIsEven(char32_t c) {
    return (c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
}
// For example, the capital U+0141 pairs with U+0142. U+0138, U+0149 and U+017F fall in neither
// function's ranges and keep their case; U+0178 is handled separately because its small letter is
// U+00FF.
bool ExtendedALowerIsEven(char32_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

char32_t ToUpper(char32_t c) {
    // In these ranges the small letter lies 0x20 above its capital. U+00F7 is the division sign,
    // not a letter, and final sigma has its own rule below. U+00DF, the sharp s, lies just outside
    // and stays as it is.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    // This Cyrillic row sits 0x50 above its capitals, so it needs its own offset.
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    if (c == 0x3C2) {  // final sigma
        return 0x3A3;
    }
    if (ExtendedAUpperIsEven(c)) {
        return c % 2 == 1 ? c - 1 : c;
    }
    if (ExtendedALowerIsEven(c)) {
        return c % 2 == 0 ? c - 1 : c;
    }
    return c;
}

// Mirrors ToUpper except for sigma: both small forms share one capital, which comes back as the
// ordinary U+03C3. The gaps are the multiplication sign U+00D7 and the unassigned U+03A2.
char32_t ToLower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if (ExtendedAUpperIsEven(c)) {
        return c % 2 == 0 ? c + 1 : c;
    }
    if (ExtendedALowerIsEven(c)) {
        return c % 2 == 1 ? c + 1 : c;
    }
    return c;
}

std::string RecaseFirst(std::string_view value, char32_t (*recase)(char32_t)) {
    if (value.empty()) {
        return {};
    }
    const Decoded first = DecodeFirst(value);
    // A malformed start is returned unchanged rather than replaced.
    if (first.length == 0) {
        return std::string(value);
    }
    std::string result;
    result.reserve(value.size() + 1);
    AppendUtf8(result, recase(first.codePoint));
    result.append(value.substr(first.length));
    return result;
}

// Line feeds are missing because the text is split at them before wrapping. Carriage returns count
// as blanks, so the one left by a CR LF ending disappears.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimBlanksRight(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Greedy word wrap of one line of the text (no line breaks inside).
void WrapLine(std::string_view line, size_t maxLength, std::vector<std::string>& lines) {
    std::string current;
    size_t currentLength = 0;
    const auto flush = [&] {
        lines.push_back(std::move(current));
        // A moved-from string has unspecified content, so it is cleared before reuse.
        current.clear();
        currentLength = 0;
    };
    size_t pos = 0;
    bool anyWord = false;
    while (pos < line.size()) {
        while (pos < line.size() && IsSpace(line[pos])) {
            ++pos;
        }
        size_t wordEnd = pos;
        while (wordEnd < line.size() && !IsSpace(line[wordEnd])) {
            ++wordEnd;
        }
        std::string_view word = line.substr(pos, wordEnd - pos);
        pos = wordEnd;
        // Trailing blanks leave an empty word at the end of the line.
        if (word.empty()) {
            break;
        }
        anyWord = true;
        size_t wordLength = StringUtil::CharCount(word);
        // The extra 1 is the joining blank: with a limit of 10, "hello" and "world" need 11 and go
        // on separate lines. A limit of 0 turns wrapping off, though runs of blanks still shrink
        // to one.
        if (maxLength > 0 && currentLength > 0 && currentLength + 1 + wordLength > maxLength) {
            flush();
        }
        // Too long for any line: break it, each full piece a line of its own.
        while (maxLength > 0 && wordLength > maxLength) {
            if (currentLength > 0) {
                flush();
            }
            // With a limit of 4, "abcdefghij" yields "abcd" and "efgh"; the remaining "ij" starts
            // the next line, where later words may join it.
            const size_t cut = ByteOffsetOfChar(word, maxLength);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
            wordLength -= maxLength;
        }
        if (word.empty()) {
            continue;
        }
        if (currentLength > 0) {
            current += ' ';
            ++currentLength;
        }
        current += word;
        currentLength += wordLength;
    }
    // A line without words still yields one empty line, which keeps blank lines in the text.
    if (currentLength > 0 || !anyWord) {
        flush();
    }
}

template <typename Texts>
std::string Join(const Texts& texts) {
    // Adds up the sizes first so that the result is allocated once.
    size_t size = 0;
    for (const auto& text : texts) {
        size += text.size();
    }
    std::string result;
    result.reserve(size);
    for (const auto& text : texts) {
        result += text;
    }
    return result;
}

}  // namespace

size_t StringUtil::CharCount(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::vector<std::string> StringUtil::Split(std::string_view strValue, std::string_view splitValue) {
    std::vector<std::string> pieces;
    // An empty separator would match at the same place again and again and the loop below would
    // not end.
    if (splitValue.empty()) {
        pieces.emplace_back(strValue);
        return pieces;
    }
    size_t start = 0;
    for (size_t found = strValue.find(splitValue); found != std::string_view::npos;
         found = strValue.find(splitValue, start)) {
        pieces.emplace_back(strValue.substr(start, found - start));
        start = found + splitValue.size();
    }
    // The rest after the last separator is added even when empty, so there is at least one piece:
    // "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
    pieces.emplace_back(strValue.substr(start));
    return pieces;
}

std::string StringUtil::SplitStringByMaxChars(std::string_view strValue, int32_t maxChars) {
    // A negative limit counts as 0, since the cast would turn it into a huge one.
    const size_t limit = static_cast<size_t>(std::max(maxChars, 0));
    const size_t cut = ByteOffsetOfChar(strValue, limit);
    // Text that fits is returned without dots. The dots come on top of the limit, so a shortened
    // text has three characters more.
    if (cut >= strValue.size()) {
        return std::string(strValue);
    }
    std::string result(strValue.substr(0, cut));
    result += "...";
    return result;
}

std::string StringUtil::SplitStringByStartEnd(std::string_view strValue, std::string_view start,
                                              std::string_view end) {
    // A marker that is empty or not found leaves its side uncut. The end is searched for behind
    // the start, so "]a[b]" with "[" and "]" gives "b".
    if (!start.empty()) {
        if (const size_t found = strValue.find(start); found != std::string_view::npos) {
            strValue.remove_prefix(found + start.size());
        }
    }
    if (!end.empty()) {
        if (const size_t found = strValue.find(end); found != std::string_view::npos) {
            strValue = strValue.substr(0, found);
        }
    }
    return std::string(strValue);
}

std::string StringUtil::UppercaseFirstLetter(std::string_view value) {
    return RecaseFirst(value, ToUpper);
}

std::string StringUtil::LowercaseFirstLetter(std::string_view value) {
    return RecaseFirst(value, ToLower);
}

std::string StringUtil::ReplaceHtmlTags(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    // Going byte by byte is sound in UTF-8, where the bytes of a longer character never equal '<'
    // or '>'.
    for (const char c : value) {
        if (c == '<') {
            result += "\u3008";
        } else if (c == '>') {
            result += "\u3009";
        } else {
            result += c;
        }
    }
    return result;
}

std::string StringUtil::PrepareTextForBubble(std::string_view text, int32_t maxLines,
                                             int32_t maxLineLength, std::string_view ellipsis) {
    const size_t maxLength = static_cast<size_t>(std::max(maxLineLength, 0));
    std::vector<std::string> lines;
    for (const std::string& hardLine : Split(text, "\n")) {
        WrapLine(hardLine, maxLength, lines);
    }
    // A maxLines of 0 or less means no limit. The ellipsis is added just when lines were dropped,
    // even if the last one kept is short.
    if (maxLines > 0 && lines.size() > static_cast<size_t>(maxLines)) {
        lines.resize(static_cast<size_t>(maxLines));
        std::string_view last = lines.back();
        if (maxLength > 0) {
            const size_t ellipsisLength = CharCount(ellipsis);
            // With a limit of 10 and "...", 7 characters remain: "hello big" is cut inside "big",
            // falls back to the blank and ends as "hello...". If the ellipsis fills the line,
            // nothing else is kept.
            const size_t room = maxLength > ellipsisLength ? maxLength - ellipsisLength : 0;
            const size_t cut = ByteOffsetOfChar(last, room);
            // Rather drop a whole word than leave half of one.
            if (cut < last.size() && !IsSpace(last[cut])) {
                const size_t blank = last.substr(0, cut).find_last_of(" \t");
                // A single word without a blank before the cut is split there.
                if (blank != std::string_view::npos) {
                    last = last.substr(0, blank);
                }
            }
            last = last.substr(0, std::min(cut, last.size()));
        }
        // last views the string in lines.back(), so the new text is built apart before it replaces
        // that string.
        std::string ended(TrimBlanksRight(last));
        ended += ellipsis;
        lines.back() = std::move(ended);
    }
    std::string result;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            result += '\n';
        }
        result += lines[i];
    }
    return result;
}

std::string StringUtil::Concat(std::span<const std::string> texts) {
    return Join(texts);
}

// Takes views, so literals and strings can be mixed without first copying each into a string.
std::string StringUtil::Concat(std::initializer_list<std::string_view> texts) {
    return Join(texts);
}

}  // namespace bellhop::utilities
