#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bellhop::platform {

// The deepest nesting of arrays and objects any of the game's JSON files may
// have. Ours need less than ten; the limit keeps a hostile file from taking
// the stack of whatever walks the document.
inline constexpr int kMaxJsonDepth = 100;

// Text that is not JSON the game can read: bad syntax, a number beyond the
// reader's range (1e400), nesting deeper than kMaxJsonDepth. what() is the
// problem without the library's tag, with the line and column where known.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
std::string JsonErrorText(const std::exception& error);
[[noreturn]] void ThrowTooDeep(int depth);
}  // namespace detail

// Parses text into BasicJson (nlohmann::json or ordered_json). Throws
// JsonTextError.
template <typename BasicJson>
BasicJson ParseJsonText(std::string_view text) {
    auto limitDepth = [](int depth, typename BasicJson::parse_event_t event, BasicJson&) {
        if ((event == BasicJson::parse_event_t::object_start ||
             event == BasicJson::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            detail::ThrowTooDeep(depth + 1);
        }
        return true;
    };
    try {
        return BasicJson::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& error) {
        throw JsonTextError(detail::JsonErrorText(error));
    }
}

// A value as a message may quote it: at most about `limit` characters, an
// ellipsis where it was cut, never deeper than three levels, so a 10 MB
// string or a deeply nested array is never printed whole.
std::string BriefJson(const nlohmann::json& value, std::size_t limit = 40);
std::string BriefJson(const nlohmann::ordered_json& value, std::size_t limit = 40);

}  // namespace bellhop::platform
