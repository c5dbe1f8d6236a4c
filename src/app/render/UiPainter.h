#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string_view>

#include "app/render/ImageFill.h"
#include "app/render/UiRect.h"

struct ImDrawList;

namespace bellhop::app {

class FontAtlas;
class Texture;

// Screen-space drawing for the game's UI, in window pixels from the top-left
// corner, drawn in call order over the 3D frame. Usable between the UI
// backend's BeginFrame and EndFrame; drawing outside a frame throws
// BellhopError. Colours are RGBA 0..1.
class UiPainter {
public:
    explicit UiPainter(const FontAtlas& fonts) : _fonts(&fonts) {}

    void FillRect(const UiRect& rect, glm::vec4 colour, const ImageFill& fill = {});
    void FillRoundedRect(const UiRect& rect, glm::vec4 colour, float cornerRadius);
    // The texture stretched over `rect`, multiplied by `tint`.
    void DrawImage(const Texture& texture, const UiRect& rect, glm::vec4 tint = glm::vec4(1.0f),
                   const ImageFill& fill = {});
    // A convex fan in unit coordinates of `rect` ((0, 0) its bottom-left
    // corner, (1, 1) its top-right, as the scene UI's fill shapes give it):
    // triangles (fan[0], fan[i], fan[i + 1]). With a texture the same unit
    // coordinates pick the texture's part (v up); without one it is flat.
    void FillFan(const UiRect& rect, std::span<const glm::vec2> fan, glm::vec4 colour);
    void DrawImageFan(const Texture& texture, const UiRect& rect, std::span<const glm::vec2> fan,
                      glm::vec4 tint);
    // Part of any GL texture (a render target's picture) over `rect`: `uvMin`
    // lands on the top-left corner, `uvMax` on the bottom-right.
    void DrawTextureRegion(unsigned int textureId, const UiRect& rect, glm::vec2 uvMin,
                           glm::vec2 uvMax, glm::vec4 tint);
    // `topLeft` is the top-left corner of the first line; '\n' starts a new line.
    void DrawText(std::string_view text, glm::vec2 topLeft, float pixelSize, glm::vec4 colour);
    glm::vec2 MeasureText(std::string_view text, float pixelSize) const;

    // Restricts drawing to `rect` (within the current clip) until PopClip.
    void PushClip(const UiRect& rect);
    void PopClip();

    bool InFrame() const { return _drawList != nullptr; }

private:
    friend class UiBackend;
    void Begin(ImDrawList* drawList) { _drawList = drawList; }
    void End() { _drawList = nullptr; }
    ImDrawList& List();
    void AddFan(const ImageFill& fill, const UiRect& rect, unsigned int colour, bool textured);
    void AddUnitFan(const UiRect& rect, std::span<const glm::vec2> fan, unsigned int colour,
                    bool textured);

    const FontAtlas* _fonts;
    ImDrawList* _drawList = nullptr;
};

}  // namespace bellhop::app
