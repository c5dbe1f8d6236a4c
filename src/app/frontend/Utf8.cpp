/*
 * Converts between UTF-8 bytes and code points, one character per call. Next reads at an index and
 * advances it by at least one byte, so a loop over a text ends; Append writes the encoded bytes.
 */
#include "app/frontend/Utf8.h"

namespace bellhop::app {

// The index must be below text.size(), since the lead byte is read unchecked.
char32_t Utf8::Next(std::string_view text, size_t& index) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(index);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The lead byte's low bits are the top of the code point: C3 A9 starts with 3, then (3 <<
        // 6) | 0x29 gives U+00E9.
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        ++index;
        return kReplacement;
    }
    if (index + static_cast<size_t>(length) > text.size()) {
        ++index;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read afresh next
            // time.
            ++index;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    index += static_cast<size_t>(length);
    return code;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace bellhop::app
