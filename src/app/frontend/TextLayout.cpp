#include "app/frontend/TextLayout.h"

#include <algorithm>

#include "app/frontend/Utf8.h"

namespace bellhop::app {

namespace {

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;  // ideographic space too
}

// How far a line may overrun the box before it breaks: rounding in the
// widths must not push the last character of a fitting line onto the next.
constexpr float kFitSlack = 0.01f;

}  // namespace

bool TextLayout::BreaksAnywhere(char32_t c) {
    // CJK scripts (radicals, kana, ideographs, Hangul, full-width forms) and
    // beyond: every character may start a line.
    return c >= 0x2E80;
}

void TextLayout::StartLine() {
    _lines.push_back({_pieces.size(), 0.0f});
    _pen = 0.0f;
    _pieceOpen = false;
}

void TextLayout::Place(size_t run, std::string_view text, float width, bool blank) {
    Line& line = _lines.back();
    if (_pieceOpen && _pieces.back().Run == run &&
        _pieces.back().Text.data() + _pieces.back().Text.size() == text.data()) {
        Piece& piece = _pieces.back();
        piece.Text = std::string_view(piece.Text.data(), piece.Text.size() + text.size());
        piece.Size.x += width;
    } else {
        _pieces.push_back({run, text, {_pen, 0.0f}, {width, _lineHeight}});
        _pieceOpen = true;
    }
    _pen += width;
    if (!blank) {
        line.Width = _pen;
    }
}

void TextLayout::Layout(std::span<const platform::TextRun> runs, float pixelSize, glm::vec2 boxSize,
                        bool wordWrap, platform::TextAnchor alignment, const Metrics& metrics) {
    _pieces.clear();
    _lines.clear();
    _lineHeight = pixelSize;
    StartLine();
    // Blanks never start a line: only a word or a character that does not
    // fit breaks it, and blanks before it stay at the end of the line above.
    const float limit = boxSize.x + kFitSlack;

    for (size_t r = 0; r < runs.size(); ++r) {
        const platform::TextRun& run = runs[r];
        if (run.kind == platform::TextRun::Kind::Sprite) {
            const float width = metrics.SpriteWidth(run, pixelSize);
            if (wordWrap && _pen > 0.0f && _pen + width > limit) {
                StartLine();
            }
            _pieceOpen = false;
            Place(r, std::string_view(), width, false);
            _pieceOpen = false;
            continue;
        }
        const std::string_view text = run.text;
        size_t i = 0;
        while (i < text.size()) {
            size_t next = i;
            const char32_t c = Utf8::Next(text, next);
            if (c == U'\n') {
                StartLine();
                i = next;
                continue;
            }
            const bool blank = IsBlank(c);
            size_t end = next;
            if (!blank && !BreaksAnywhere(c)) {
                // A word: up to the next blank, line break or CJK character.
                while (end < text.size()) {
                    size_t after = end;
                    const char32_t d = Utf8::Next(text, after);
                    if (d == U'\n' || IsBlank(d) || BreaksAnywhere(d)) {
                        break;
                    }
                    end = after;
                }
            }
            const std::string_view atom = text.substr(i, end - i);
            i = end;
            const float width = metrics.TextWidth(atom, pixelSize);
            if (!blank && wordWrap && _pen > 0.0f && _pen + width > limit) {
                StartLine();
            }
            Place(r, atom, width, blank);
        }
        _pieceOpen = false;
    }

    // Alignment: columns left to right, rows top to bottom.
    const int anchor = static_cast<int>(alignment);
    const float column = static_cast<float>(anchor % 3) * 0.5f;
    const float row = static_cast<float>(anchor / 3) * 0.5f;
    const float height = _lineHeight * static_cast<float>(_lines.size());
    const float top = (boxSize.y - height) * row;
    _extent = {0.0f, height};
    for (size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        const size_t end = l + 1 < _lines.size() ? _lines[l + 1].FirstPiece : _pieces.size();
        const float left = (boxSize.x - line.Width) * column;
        const float y = top + _lineHeight * static_cast<float>(l);
        for (size_t p = line.FirstPiece; p < end; ++p) {
            _pieces[p].Position += glm::vec2(left, y);
        }
        _extent.x = std::max(_extent.x, line.Width);
    }
}

}  // namespace bellhop::app
