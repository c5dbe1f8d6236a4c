#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "app/frontend/TextLayout.h"
#include "app/frontend/UiSpace.h"
#include "platform/ui/UiDrawItem.h"

namespace bellhop::platform {
class Camera;
class Canvas;
class Image;
class RawImage;
class Text;
}  // namespace bellhop::platform

namespace bellhop::app {

class FontAtlas;
class GlyphTracker;
class InlineSpriteResolver;
class RenderTargetPool;
class SpriteTextureCache;
class UiPainter;

// Draws the scene's canvases with the painter. Screen-space canvases cover
// the screen in their drawing order. World-space canvases (labels over
// places) are drawn first, far to near, as flat screen-space pictures at the
// point their canvas's origin projects to, facing the camera and scaled by
// the camera's pixels per world unit there; ones behind the camera are left
// out. Images show their sprite (a flat colour without one) through their
// fill shape, raw images the render target of their texture, texts their
// rich-text runs laid out in their rectangle; masks clip, and colours carry
// tints and canvas-group alpha as the draw list gives them.
class CanvasDrawer {
public:
    CanvasDrawer(const FontAtlas& fonts, SpriteTextureCache& sprites,
                 InlineSpriteResolver& inlineSprites, RenderTargetPool& targets);

    // Before the UI frame: brings every canvas's layout up to date and
    // collects what it shows. Texts go past `glyphs` (may be null) so the
    // atlas can grow before drawing. `camera` places world-space canvases
    // (none are drawn without one).
    void Collect(const platform::Camera* camera, const UiSpace& space, GlyphTracker* glyphs);
    // Inside the UI frame.
    void Draw(UiPainter& painter);

    size_t ItemCount() const { return _items.size(); }

private:
    // Where one canvas's pixels land on the screen: origin + scale × point.
    struct Placement {
        size_t Begin = 0;
        size_t End = 0;
        glm::vec2 Origin{0.0f};
        float Scale = 1.0f;
        bool World = false;
        float Distance = 0.0f;
        // World labels of a higher order draw over the others.
        int32_t Order = 0;
    };
    class Metrics : public TextLayout::Metrics {
    public:
        Metrics(const FontAtlas& fonts, SpriteTextureCache& sprites,
                InlineSpriteResolver& inlineSprites)
            : _fonts(&fonts), _sprites(&sprites), _inline(&inlineSprites) {}
        float TextWidth(std::string_view text, float pixelSize) const override;
        float SpriteWidth(const platform::TextRun& run, float pixelSize) const override;

    private:
        const FontAtlas* _fonts;
        SpriteTextureCache* _sprites;
        InlineSpriteResolver* _inline;
    };

    static platform::Rect Place(const Placement& placement, const platform::Rect& rect);
    // A screen-sized world label: its scale from the screen, and pushed
    // below the HUD's band if it asks to be.
    static void PlaceOnScreen(const platform::Canvas& canvas, glm::vec2 screenSize,
                              Placement& placement);
    void DrawItem(UiPainter& painter, const platform::UiDrawItem& item, const Placement& placement);
    void DrawImage(UiPainter& painter, const platform::Image& image, const UiRect& rect,
                   glm::vec4 colour);
    void DrawRawImage(UiPainter& painter, const platform::RawImage& image, const UiRect& rect,
                      glm::vec4 colour);
    void DrawText(UiPainter& painter, const platform::Text& text, const UiRect& rect,
                  float pixelsPerUnit, glm::vec4 colour);

    SpriteTextureCache* _sprites;
    InlineSpriteResolver* _inlineSprites;
    RenderTargetPool* _targets;
    Metrics _metrics;
    UiSpace _space;

    // Per-frame storage, kept.
    std::vector<platform::Canvas*> _canvases;
    std::vector<platform::UiDrawItem> _items;
    std::vector<Placement> _placements;
    std::vector<glm::vec2> _fan;
    TextLayout _layout;
};

}  // namespace bellhop::app
