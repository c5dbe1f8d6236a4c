/*
 * Turns the JSON library's errors into plain messages and renders JSON values as short quotes.
 * AppendBrief walks a value recursively and adds to one string shared by the whole walk, which
 * starts nothing new once that string is over the limit. Brief then trims the overshoot and marks
 * the cut. Both BriefJson overloads use the same template, so the two JSON types are shortened
 * alike.
 */
#include "platform/JsonText.h"

namespace bellhop::platform {

namespace detail {

std::string JsonErrorText(const std::exception& error) {
    std::string message = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    // keeps what follows the library's tag.
    if (message.rfind("[json.exception.", 0) == 0) {
        if (size_t tag = message.find("] "); tag != std::string::npos) {
            message.erase(0, tag + 2);
        }
    }
    return message;
}

// The thrown type is not one of the library's exceptions, so it passes through the catch in
// ParseJsonText unchanged. The parser's depth starts at 0, so depth 100 arrives here as level 101.
void ThrowTooDeep(int depth) {
    throw JsonTextError("nested more than " + std::to_string(kMaxJsonDepth) +
                        " levels deep (found level " + std::to_string(depth) + ")");
}

}  // namespace detail

namespace {

constexpr int kBriefDepth = 3;

// Cuts text to at most limit bytes without splitting a UTF-8 character.
void CutUtf8(std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return;
    }
    std::size_t end = limit;
    // text[end] is the first byte to go. If it is a continuation byte, the cut falls inside a
    // character, so step back to its lead byte and drop that too: bytes 61 C3 A9 with limit 2
    // become just 61.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}

template <typename BasicJson>
void AppendBrief(const BasicJson& value, std::string& out, std::size_t limit, int depth) {
    if (out.size() > limit) {
        return;
    }
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        if (value.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        // Depth starts at 0, so [[[[1]]]] comes out as [[[[...]]]].
        if (depth >= kBriefDepth) {
            out += object ? "{...}" : "[...]";
            return;
        }
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > limit) {
                break;
            }
            if (!first) {
                out += ',';
            }
            first = false;
            if (object) {
                // The replace handler substitutes invalid UTF-8, where the default one would throw
                // while a message is being built.
                std::string key =
                    BasicJson(it.key()).dump(-1, ' ', false, BasicJson::error_handler_t::replace);
                CutUtf8(key, limit);
                out += key;
                out += ':';
            }
            AppendBrief(*it, out, limit, depth + 1);
        }
        out += object ? '}' : ']';
        return;
    }
    if (value.is_string()) {
        // Only the start of a long string is escaped and quoted.
        const std::string& whole = value.template get_ref<const std::string&>();
        // The few bytes past the limit let CutUtf8 see whether the cut splits a character; with
        // exactly limit bytes it would return early. A huge string is still not copied whole.
        std::string start = whole.substr(0, limit + 4);
        const bool cut = whole.size() > limit;
        CutUtf8(start, limit);
        out += BasicJson(start).dump(-1, ' ', false, BasicJson::error_handler_t::replace);
        if (cut) {
            out += "...";
        }
        return;
    }
    out += value.dump();
}

template <typename BasicJson>
std::string Brief(const BasicJson& value, std::size_t limit) {
    std::string out;
    AppendBrief(value, out, limit, 0);
    if (out.size() > limit) {
        CutUtf8(out, limit);
        out += "...";
    }
    return out;
}

}  // namespace

std::string BriefJson(const nlohmann::json& value, std::size_t limit) {
    return Brief(value, limit);
}

std::string BriefJson(const nlohmann::ordered_json& value, std::size_t limit) {
    return Brief(value, limit);
}

}  // namespace bellhop::platform
