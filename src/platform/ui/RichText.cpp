/*
 * Splits marked-up text into runs, each a sprite or a stretch of text in one colour, in a single
 * pass. At each '<' the parser tries to read a tag; if that fails, the '<' becomes ordinary text
 * and scanning goes on with the next character, so malformed markup stays visible. Opening colour
 * tags push on a stack and closing ones pop it, and Append compares the top with the last run to
 * decide whether to extend it. A tag that is refused must leave runs and stack untouched, because
 * its characters are then added as text.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace bellhop::platform {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for non-ASCII bytes; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Reads the inside of one tag: a name, an optional "=value" right after it,
// then space-separated key=value attributes. Values may be quoted.
class TagReader {
public:
    explicit TagReader(std::string_view body) : _body(body) {}

    // Stops in front of '=' or a blank without consuming it, so AtValue can test for a value next.
    // An empty name fails, which keeps "<>" as text.
    bool ReadName(std::string_view& name) {
        size_t start = _pos;
        while (_pos < _body.size() && _body[_pos] != '=' && _body[_pos] != ' ') {
            ++_pos;
        }
        name = _body.substr(start, _pos - start);
        return !name.empty();
    }
    bool AtValue() const { return _pos < _body.size() && _body[_pos] == '='; }
    // After a name or key: "=value". quoted tells whether quotes were used.
    bool ReadValue(std::string_view& value, bool& quoted) {
        if (!AtValue()) {
            return false;
        }
        ++_pos;
        quoted = _pos < _body.size() && (_body[_pos] == '"' || _body[_pos] == '\'');
        if (quoted) {
            char quote = _body[_pos++];
            size_t end = _body.find(quote, _pos);
            // An opening quote without its partner makes the whole tag invalid.
            if (end == std::string_view::npos) {
                return false;
            }
            value = _body.substr(_pos, end - _pos);
            _pos = end + 1;
            // Only a blank or the end may follow the closing quote, so "a"b is refused.
            return _pos == _body.size() || _body[_pos] == ' ';
        }
        size_t start = _pos;
        while (_pos < _body.size() && _body[_pos] != ' ') {
            ++_pos;
        }
        value = _body.substr(start, _pos - start);
        // An unquoted value must not be empty, while the quoted branch accepts "".
        return !value.empty();
    }
    // Skips blanks; false at the end.
    bool More() {
        while (_pos < _body.size() && _body[_pos] == ' ') {
            ++_pos;
        }
        return _pos < _body.size();
    }

private:
    std::string_view _body;
    size_t _pos = 0;
};

// The whole value must be a number: "3a", "-1" and a number too large for int32_t all fail. After
// a failure index may already hold the negative number, so callers drop the run.
bool ParseIndex(std::string_view value, int32_t& index) {
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    return error == std::errc() && end == value.data() + value.size() && index >= 0;
}

class Parser {
public:
    explicit Parser(std::vector<TextRun>& runs) : _runs(runs) {}

    void Run(std::string_view text) {
        _runs.clear();
        _colors.clear();
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                size_t close = text.find('>', i + 1);
                // A second '<' before the '>' means this one opens no tag. In "1 < 2 <color=red>x"
                // the first '<' becomes text and the second starts the tag.
                size_t reopen = text.find('<', i + 1);
                if (close != std::string_view::npos &&
                    (reopen == std::string_view::npos || close < reopen) &&
                    Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
    }

private:
    // True means the tag is consumed and not shown, even if it changed nothing; false sends it
    // back to Run as text.
    bool Tag(std::string_view body) {
        if (EqualsNoCase(body, "/color")) {
            // A closing tag with no open colour is swallowed.
            if (!_colors.empty()) {
                _colors.pop_back();
            }
            return true;
        }
        // Short form of a colour tag: the body itself, with its '#', is the value.
        if (!body.empty() && body[0] == '#') {
            return PushColor(body);
        }
        TagReader reader(body);
        std::string_view name;
        if (!reader.ReadName(name)) {
            return false;
        }
        if (EqualsNoCase(name, "color")) {
            std::string_view value;
            bool quoted = false;
            // PushColor comes last, so a tag with anything after its value is refused before the
            // stack changes.
            return reader.ReadValue(value, quoted) && !reader.More() && PushColor(value);
        }
        if (EqualsNoCase(name, "sprite")) {
            return Sprite(reader);
        }
        return false;
    }

    bool PushColor(std::string_view value) {
        std::optional<Color> color = RichText::ParseColor(value);
        if (!color) {
            return false;
        }
        _colors.push_back(*color);
        return true;
    }

    bool Sprite(TagReader& reader) {
        // Built locally and added only once the whole tag has been read, so an early return leaves
        // no half-filled run behind.
        TextRun run;
        run.kind = TextRun::Kind::Sprite;
        std::string_view value;
        bool quoted = false;
        // The value is optional here, so its absence is tested first; after that, a failing
        // ReadValue means a malformed tag.
        if (reader.AtValue()) {
            if (!reader.ReadValue(value, quoted)) {
                return false;
            }
            // <sprite=3> is an index; <sprite="Asset"> names the asset.
            if (quoted) {
                run.spriteAsset = value;
            } else if (!ParseIndex(value, run.spriteIndex)) {
                return false;
            }
        }
        while (reader.More()) {
            std::string_view key;
            // A key without a value refuses the tag. So does a blank before '=': "<sprite =3>"
            // yields an empty key.
            if (!reader.ReadName(key) || !reader.ReadValue(value, quoted)) {
                return false;
            }
            if (EqualsNoCase(key, "name")) {
                run.spriteName = value;
            } else if (EqualsNoCase(key, "index")) {
                if (!ParseIndex(value, run.spriteIndex)) {
                    return false;
                }
            }
            // Other attributes (tint, colour) change nothing we draw.
        }
        // ParseIndex accepts only zero and above, so a negative index means none was read. A
        // sprite needs at least one of asset, name or index.
        if (run.spriteAsset.empty() && run.spriteName.empty() && run.spriteIndex < 0) {
            return false;
        }
        _runs.push_back(std::move(run));
        return true;
    }

    // Extends the last run while it is text of the same tint, otherwise starts a new one.
    // "a<color=red>b</color>c" gives three runs, but "a<color=red></color>b" gives the single run
    // "ab".
    void Append(char c) {
        bool tinted = !_colors.empty();
        // White only fills the field of untinted text; hasColor keeps such text apart from text
        // explicitly tagged white.
        Color color = tinted ? _colors.back() : Color::White();
        if (_runs.empty() || _runs.back().kind != TextRun::Kind::Text ||
            _runs.back().hasColor != tinted || (tinted && _runs.back().color != color)) {
            TextRun& run = _runs.emplace_back();
            run.hasColor = tinted;
            run.color = color;
        }
        _runs.back().text.push_back(c);
    }

    std::vector<TextRun>& _runs;
    // Open colours, innermost last, so closing one brings back the colour around it.
    std::vector<Color> _colors;
};

}  // namespace

// Each call uses a new Parser, so a colour left open does not carry over into the next text. The
// previous contents of runs are replaced.
void RichText::Parse(std::string_view text, std::vector<TextRun>& runs) {
    Parser(runs).Run(text);
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        return Color::FromHtml(value);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    // The array size must match the entries: a spare slot would have an empty name and so match an
    // empty value such as <color="">.
    static const std::array<Named, 8> kNamed{{
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
        {"orange", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1.0f}},
    }};
    for (const Named& named : kNamed) {
        if (EqualsNoCase(value, named.name)) {
            return named.color;
        }
    }
    return std::nullopt;
}

}  // namespace bellhop::platform
