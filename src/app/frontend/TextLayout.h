#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextRun.h"

namespace bellhop::app {

// Lays the runs of a UI text out in its box: greedy line breaking at blanks
// and between CJK characters (a word longer than the line stays whole and
// overflows), explicit line breaks, then the alignment of every line and of
// the block. Pure arithmetic over the widths the metrics give, so it runs
// without a window. Units are whatever the metrics measure in (the
// painter's pixels); y grows downwards from the box's top edge.
class TextLayout {
public:
    class Metrics {
    public:
        virtual ~Metrics() = default;
        virtual float TextWidth(std::string_view text, float pixelSize) const = 0;
        virtual float SpriteWidth(const platform::TextRun& run, float pixelSize) const = 0;
    };

    struct Piece {
        // Index of the run the piece comes from; a sprite run is one piece.
        size_t Run = 0;
        // Part of the run's text (empty for a sprite).
        std::string_view Text;
        // Top-left corner, relative to the box's top-left corner.
        glm::vec2 Position{0.0f};
        glm::vec2 Size{0.0f};
    };

    // Replaces the previous layout; storage is kept between calls. The runs
    // must outlive the pieces (they point into the runs' texts).
    void Layout(std::span<const platform::TextRun> runs, float pixelSize, glm::vec2 boxSize,
                bool wordWrap, platform::TextAnchor alignment, const Metrics& metrics);

    std::span<const Piece> Pieces() const { return _pieces; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    // Width of the widest line (blanks at line ends left out) and the height of all lines.
    glm::vec2 Extent() const { return _extent; }

    // Whether a line may break before this character even inside a word.
    static bool BreaksAnywhere(char32_t codePoint);

private:
    struct Line {
        size_t FirstPiece = 0;
        float Width = 0.0f;
    };

    void StartLine();
    void Place(size_t run, std::string_view text, float width, bool blank);

    std::vector<Piece> _pieces;
    std::vector<Line> _lines;
    glm::vec2 _extent{0.0f};
    // Layout state.
    float _pen = 0.0f;
    float _lineHeight = 0.0f;
    // Whether the open piece can take the next characters of its run.
    bool _pieceOpen = false;
};

}  // namespace bellhop::app
