#pragma once

#include <string>
#include <string_view>

namespace bellhop::app {

// The few UTF-8 steps the front end needs to look at texts character by
// character. Malformed bytes read as U+FFFD, one byte each.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `index`; moves `index` past it.
    static char32_t Next(std::string_view text, size_t& index);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace bellhop::app
