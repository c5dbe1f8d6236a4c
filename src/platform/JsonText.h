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
namespace detail {
// The library's document builder with the depth checked as it goes. Its
// callback parser would do the same, but it walks the whole enclosing array
// at the end of every object, which made a file of many objects (a script, a
// scene) quadratic to read.
template <typename BasicJson>
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;
    explicit DepthLimitedBuilder(BasicJson& result) : Base(result, true) {}

    bool start_object(std::size_t size) {
        Deeper();
        return Base::start_object(size);
    }
    bool end_object() {
        --_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t size) {
        Deeper();
        return Base::start_array(size);
    }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }

private:
    void Deeper() {
        if (++_depth > kMaxJsonDepth) {
            ThrowTooDeep(_depth);
        }
    }
    int _depth = 0;
};
}  // namespace detail

template <typename BasicJson>
BasicJson ParseJsonText(std::string_view text) {
    BasicJson result;
    detail::DepthLimitedBuilder<BasicJson> builder(result);
    try {
        BasicJson::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& error) {
        throw JsonTextError(detail::JsonErrorText(error));
    }
    return result;
}

// A value as a message may quote it: at most about `limit` characters, an
// ellipsis where it was cut, never deeper than three levels, so a 10 MB
// string or a deeply nested array is never printed whole.
std::string BriefJson(const nlohmann::json& value, std::size_t limit = 40);
std::string BriefJson(const nlohmann::ordered_json& value, std::size_t limit = 40);

}  // namespace bellhop::platform
