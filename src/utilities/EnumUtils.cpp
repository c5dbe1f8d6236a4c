/*
 * Holds the text handling behind the parsing templates of EnumUtils: TryParse trims the text and
 * compares it with the registered names until one matches, and Parse turns a miss into the
 * exception built here.
 */
#include "utilities/EnumUtils.h"

#include "platform/BellhopError.h"

namespace bellhop::utilities {

namespace {

bool IsNameBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Narrows the view without copying, so the result still points into the caller's characters; text
// of blanks alone gives an empty view.
std::string_view EnumUtils::TrimBlanks(std::string_view text) {
    while (!text.empty() && IsNameBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsNameBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EnumUtils::NamesEqual(std::string_view name, std::string_view text, bool ignoreCase) {
    if (!ignoreCase) {
        return name == text;
    }
    // Checked first because the loop indexes both texts with one counter.
    if (name.size() != text.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (LowerAscii(name[i]) != LowerAscii(text[i])) {
            return false;
        }
    }
    return true;
}

void EnumUtils::ThrowParseError(std::string_view typeName, std::string_view text,
                                const std::string& names) {
    throw platform::BellhopError("\"" + std::string(text) + "\" is not a " + std::string(typeName) +
                                 " (known names: " + names + ")");
}

}  // namespace bellhop::utilities
