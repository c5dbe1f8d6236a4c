/*
 * Turns the scene's canvases into painter calls in two passes. Collect gathers the draw items into
 * one list and records a placement for each canvas that shows something: its range in the list,
 * and the offset and scale that take canvas points to screen pixels. Draw walks the sorted
 * placements and sends each item to the routine for its kind of graphic. It relies on what the
 * last Collect stored and still reads the scene's graphics, so they must stay alive in between.
 * The gap between the passes lets the font atlas grow first.
 */
#include "app/frontend/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/CameraConversion.h"
#include "app/frontend/GlyphTracker.h"
#include "app/frontend/InlineSpriteResolver.h"
#include "app/frontend/RenderTargetPool.h"
#include "app/frontend/SpriteTextureCache.h"
#include "app/render/FontAtlas.h"
#include "app/render/UiPainter.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop::app {

namespace {

glm::vec4 ToVec4(const platform::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Text smaller than this many pixels is not worth drawing (a far label).
constexpr float kSmallestText = 2.0f;

// The outer rectangle with the proportions of a picture, centred in it.
UiRect FitAspect(const UiRect& rect, float width, float height) {
    // Without an area on both sides there are no proportions to keep, and the division below could
    // be by zero.
    if (width <= 0.0f || height <= 0.0f || rect.Width <= 0.0f || rect.Height <= 0.0f) {
        return rect;
    }
    // The smaller ratio makes both sides fit: a 50x50 picture in a 200x100 rectangle gets min(4,
    // 2) = 2, so it is shown at 100x100, 50 in from the left.
    const float scale = std::min(rect.Width / width, rect.Height / height);
    const float w = width * scale;
    const float h = height * scale;
    return {rect.X + (rect.Width - w) * 0.5f, rect.Y + (rect.Height - h) * 0.5f, w, h};
}

}  // namespace

float CanvasDrawer::Metrics::TextWidth(std::string_view text, float pixelSize) const {
    return _fonts->Measure(text, pixelSize).x;
}

// An inline sprite is as high as the text and as wide as its proportions ask: a 64x32 texture at a
// pixel size of 20 takes 40. Without a usable texture it takes a square, so the line still has a
// width to work with.
float CanvasDrawer::Metrics::SpriteWidth(const platform::TextRun& run, float pixelSize) const {
    const Texture* texture = _sprites->Get(_inline->FileOf(run));
    if (texture == nullptr || texture->Height() <= 0) {
        return pixelSize;
    }
    return pixelSize * static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
}

CanvasDrawer::CanvasDrawer(const FontAtlas& fonts, SpriteTextureCache& sprites,
                           InlineSpriteResolver& inlineSprites, RenderTargetPool& targets)
    : _sprites(&sprites),
      _inlineSprites(&inlineSprites),
      _targets(&targets),
      _metrics(fonts, sprites, inlineSprites) {}

void CanvasDrawer::Collect(const platform::Camera* camera, const UiSpace& space,
                           GlyphTracker* glyphs) {
    _space = space;
    _items.clear();
    _placements.clear();
    // Has to come first: the rectangles read for placing and the draw lists collected below depend
    // on finished layouts.
    platform::Canvas::ForceUpdateCanvases();
    platform::Canvas::SortedCanvases(_canvases);
    for (platform::Canvas* canvas : _canvases) {
        if (!canvas->isActiveAndEnabled()) {
            continue;
        }
        // A nested canvas lives in the space of the canvas at its root.
        const platform::RectTransform* rect = canvas->rectTransform();
        // Only the placement goes by the root. The items come from the canvas itself, so a nested
        // canvas gets a range of its own.
        const platform::Canvas* root = rect && rect->canvas() ? rect->canvas() : canvas;
        Placement placement;
        if (root->renderMode == platform::Canvas::RenderMode::WorldSpace) {
            if (camera == nullptr) {
                continue;
            }
            const glm::vec3 screen =
                camera->WorldToScreenPoint(root->transform()->position(), space.ScreenSize);
            // Only the canvas's origin is tested, so a label goes as a whole when that point
            // leaves the clip range, even if a corner would still be inside.
            if (screen.z <= camera->nearClipPlane || screen.z >= camera->farClipPlane) {
                continue;
            }
            placement.World = true;
            placement.Origin = glm::vec2(screen);
            placement.Distance = screen.z;
            placement.Order = root->sortingOrder;
            // A positive screenScale sizes the label from the screen, whatever its distance;
            // otherwise the camera's pixels per world unit there decide.
            if (root->screenScale > 0.0f) {
                PlaceOnScreen(*root, space.ScreenSize, placement);
            } else {
                // The root's scale is in world units per canvas unit: 0.01 at 50 pixels per world
                // unit gives 0.5 pixels per canvas unit. The absolute value keeps a mirrored
                // canvas from getting a negative size.
                const float unitsPerPixel = std::abs(root->transform()->lossyScale().x);
                placement.Scale = unitsPerPixel * CameraConversion::PixelsPerUnit(
                                                      *camera, screen.z, space.ScreenSize.y);
            }
        }
        // The range is kept as indices because _items may reallocate while later canvases add to
        // it. A canvas that adds nothing gets no placement.
        placement.Begin = _items.size();
        canvas->CollectDrawList(_items);
        placement.End = _items.size();
        if (placement.End > placement.Begin) {
            _placements.push_back(placement);
        }
    }
    // World labels first, by their order, then far to near; screen canvases
    // keep their order over them.
    std::stable_sort(_placements.begin(), _placements.end(),
                     [](const Placement& a, const Placement& b) {
                         if (a.World != b.World) {
                             return a.World;
                         }
                         // Two screen canvases compare as equal, and the stable sort then leaves
                         // them in the order SortedCanvases gave.
                         if (!a.World) {
                             return false;
                         }
                         if (a.Order != b.Order) {
                             return a.Order < b.Order;
                         }
                         return a.Distance > b.Distance;
                     });
    // Goes through every collected text, even one that Draw will skip as transparent or too small.
    if (glyphs) {
        for (const platform::UiDrawItem& item : _items) {
            if (item.graphic && item.graphic->kind() == platform::Graphic::Kind::Text) {
                glyphs->Check(static_cast<const platform::Text&>(*item.graphic));
            }
        }
    }
}

// Works in screen pixels with y upwards, on the origin Collect has set: first down out of the top
// band, then sideways. A canvas without a keepClearTop gets its scale only and may hang over the
// edges.
void CanvasDrawer::PlaceOnScreen(const platform::Canvas& canvas, glm::vec2 screenSize,
                                 Placement& placement) {
    const float factor = canvas.ScreenScaleFactor(screenSize);
    placement.Scale = canvas.screenScale * factor;
    const platform::RectTransform* rect = canvas.rectTransform();
    if (canvas.keepClearTop <= 0.0f || rect == nullptr) {
        return;
    }
    const platform::Rect local = rect->rect();
    // A label whose point has gone up past the screen's edge goes with it.
    if (placement.Origin.y + local.y * placement.Scale > screenSize.y) {
        return;
    }
    // On a screen 1080 high, with a band of 100 and a factor of 1, the limit is 980; a label whose
    // top is at 1000 moves down by 20.
    const float top = placement.Origin.y + local.yMax() * placement.Scale;
    const float limit = screenSize.y - canvas.keepClearTop * factor;
    if (top > limit) {
        placement.Origin.y -= top - limit;
    }
    // While its point is on the screen, its words are whole: it slides in
    // from the side it would leave by.
    if (placement.Origin.x < 0.0f || placement.Origin.x > screenSize.x) {
        return;
    }
    const float left = placement.Origin.x + local.x * placement.Scale;
    const float right = placement.Origin.x + local.xMax() * placement.Scale;
    // A label wider than the screen keeps its place, since no shift could bring both of its sides
    // in.
    if (right - left <= screenSize.x) {
        if (left < 0.0f) {
            // left is negative here, so subtracting it moves the label to the right, until its
            // edge is at 0.
            placement.Origin.x -= left;
        } else if (right > screenSize.x) {
            placement.Origin.x -= right - screenSize.x;
        }
    }
}

platform::Rect CanvasDrawer::Place(const Placement& placement, const platform::Rect& rect) {
    return {placement.Origin.x + rect.x * placement.Scale,
            placement.Origin.y + rect.y * placement.Scale, rect.width * placement.Scale,
            rect.height * placement.Scale};
}

void CanvasDrawer::Draw(UiPainter& painter) {
    for (const Placement& placement : _placements) {
        for (size_t i = placement.Begin; i < placement.End; ++i) {
            DrawItem(painter, _items[i], placement);
        }
    }
}

void CanvasDrawer::DrawItem(UiPainter& painter, const platform::UiDrawItem& item,
                            const Placement& placement) {
    const glm::vec4 colour = ToVec4(item.color);
    // Returns before the clip is pushed, so each push below still meets its pop.
    if (colour.a <= 0.0f) {
        return;
    }
    const UiRect rect = _space.ToPainter(Place(placement, item.rect));
    if (item.clipped) {
        painter.PushClip(_space.ToPainter(Place(placement, item.clipRect)));
    }
    // An item without a graphic counts as Plain and draws nothing. The casts rely on kind() naming
    // the graphic's real type.
    switch (item.graphic ? item.graphic->kind() : platform::Graphic::Kind::Plain) {
        case platform::Graphic::Kind::Image:
            DrawImage(painter, static_cast<const platform::Image&>(*item.graphic), rect, colour);
            break;
        case platform::Graphic::Kind::RawImage:
            DrawRawImage(painter, static_cast<const platform::RawImage&>(*item.graphic), rect,
                         colour);
            break;
        case platform::Graphic::Kind::Text:
            DrawText(painter, static_cast<const platform::Text&>(*item.graphic), rect,
                     placement.Scale, colour);
            break;
        case platform::Graphic::Kind::Plain:
            break;
    }
    if (item.clipped) {
        painter.PopClip();
    }
}

void CanvasDrawer::DrawImage(UiPainter& painter, const platform::Image& image, const UiRect& rect,
                             glm::vec4 colour) {
    image.FillShape(_fan);
    // Fewer than three points enclose no area, so there is nothing to fill.
    if (_fan.size() < 3) {
        return;
    }
    // A sprite whose texture is not to be had looks like no sprite at all: the same shape in flat
    // colour.
    const Texture* texture = image.sprite ? _sprites->Get(image.sprite.file()) : nullptr;
    if (texture == nullptr) {
        painter.FillFan(rect, _fan, colour);
        return;
    }
    const UiRect shown = image.preserveAspect
                             ? FitAspect(rect, static_cast<float>(texture->Width()),
                                         static_cast<float>(texture->Height()))
                             : rect;
    painter.DrawImageFan(*texture, shown, _fan, colour);
}

void CanvasDrawer::DrawRawImage(UiPainter& painter, const platform::RawImage& image,
                                const UiRect& rect, glm::vec4 colour) {
    if (image.texture == nullptr) {
        // The whole rectangle as a fan in unit coordinates, its corners in order round the edge.
        // _fan is shared storage that the next image overwrites.
        _fan.assign({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        painter.FillFan(rect, _fan, colour);
        return;
    }
    const RenderTarget& target = _targets->Get(*image.texture);
    // The framebuffer's rows run bottom to top, as texture coordinates do:
    // the rectangle's top edge shows the uv rectangle's top.
    const platform::Rect& uv = image.uvRect;
    // For a uv rectangle covering the whole texture the two corners are (0, 1) and (1, 0).
    painter.DrawTextureRegion(target.ColourTexture(), rect, {uv.xMin(), uv.yMax()},
                              {uv.xMax(), uv.yMin()}, colour);
}

void CanvasDrawer::DrawText(UiPainter& painter, const platform::Text& text, const UiRect& rect,
                            float pixelsPerUnit, glm::vec4 colour) {
    const std::vector<platform::TextRun>& runs = text.runs();
    if (runs.empty()) {
        return;
    }
    // The font size is in canvas units: the canvas's scale factor and the
    // local scales above the text (a pressed button shrinks) apply to it.
    const platform::RectTransform* rectTransform = text.rectTransform();
    const float canvasScale = rectTransform ? std::abs(rectTransform->Resolve().scale.y) : 1.0f;
    // A font size of 24 with a canvas scale of 1.5, one pixel per unit and a space scale of 0.5
    // gives 18 pixels.
    const float pixelSize = text.fontSize * canvasScale * pixelsPerUnit * _space.Scale().y;
    if (pixelSize < kSmallestText) {
        return;
    }
    // Laid out at the final pixel size, so the pieces need only the rectangle's corner added. They
    // last until the next text, which reuses _layout.
    _layout.Layout(runs, pixelSize, {rect.Width, rect.Height}, text.wordWrap, text.alignment,
                   _metrics);
    for (const TextLayout::Piece& piece : _layout.Pieces()) {
        const platform::TextRun& run = runs[piece.Run];
        const glm::vec2 at = glm::vec2(rect.X, rect.Y) + piece.Position;
        if (run.kind == platform::TextRun::Kind::Sprite) {
            // A sprite keeps its own colours and takes only the text's alpha; one without a
            // texture leaves its space empty.
            if (const Texture* texture = _sprites->Get(_inlineSprites->FileOf(run))) {
                painter.DrawImage(*texture, {at.x, at.y, piece.Size.x, piece.Size.y},
                                  glm::vec4(1.0f, 1.0f, 1.0f, colour.a));
            }
            continue;
        }
        // A run's colour replaces the text's, but the alphas multiply: a run at 0.5 in a text
        // faded to 0.5 is drawn at 0.25.
        const glm::vec4 runColour =
            run.hasColor ? glm::vec4(run.color.r, run.color.g, run.color.b, run.color.a * colour.a)
                         : colour;
        painter.DrawText(piece.Text, at, pixelSize, runColour);
    }
}

}  // namespace bellhop::app
