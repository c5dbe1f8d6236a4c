#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class Canvas;

// The rectangle of a UI object, laid out in its parent's rectangle. The
// anchors are fractions of the parent rectangle (min = max pins a point,
// min < max stretches); the pivot is the fraction of this rectangle that the
// anchored position places, measured from the anchors' reference point.
// Sizes and positions are canvas units (reference pixels); the canvas's
// scale factor and every object's Transform local scale turn them into
// canvas pixels, which for a screen-space canvas are screen pixels, origin
// bottom-left.
//
// The object's Transform follows: its local position (x, y) is the pivot's
// place relative to the parent's pivot, and a screen-space canvas's own
// Transform sits on the screen with the scale factor as its scale, so a UI
// object's Transform position is its pivot in screen pixels (on a
// world-space canvas, in the world). Moving the Transform (a position tween,
// Transform::SetPosition) moves the rectangle: the move becomes the anchored
// position. Rotations of UI objects are not drawn.
//
// Rectangles are computed on demand from the parent chain; nothing is
// cached, so any change shows at once. Canvases bring the Transforms of
// their trees in step every late frame and on Canvas::ForceUpdateCanvases;
// Sync does it for one object. A Transform move wins over a direct write of
// anchoredPosition in the same frame; the setters win over both.
class RectTransform : public Component {
public:
    static void Describe(TypeBuilder<RectTransform>& t);

    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Where a rectangle ends up: canvas pixels = origin + scale × local,
    // with local coordinates measured from the pivot.
    struct Resolved {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f};

        glm::vec2 ToWorld(glm::vec2 local) const { return origin + scale * local; }
        glm::vec2 ToLocal(glm::vec2 world) const;
        Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
        Rect WorldRect() const;
    };

    // The rectangle in local units, relative to the pivot.
    Rect rect() const { return Resolve().LocalRect(); }
    glm::vec2 size() const { return Resolve().size; }
    // The rectangle in canvas pixels (screen pixels on a screen-space canvas).
    Rect worldRect() const { return Resolve().WorldRect(); }
    // The pivot in canvas pixels; setting it moves the anchored position.
    glm::vec2 position() const { return Resolve().origin; }
    void SetPosition(glm::vec2 world);
    // Sets the anchored position over any Transform move not yet synced
    // (writing the member directly loses to such a move).
    void SetAnchoredPosition(glm::vec2 position);
    // A point in canvas pixels as local units from the pivot, and back.
    glm::vec2 WorldToLocalPoint(glm::vec2 world) const { return Resolve().ToLocal(world); }
    glm::vec2 LocalToWorldPoint(glm::vec2 local) const { return Resolve().ToWorld(local); }

    // Edges relative to the anchors.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Sets the size along one axis, keeping the anchors (and the pivot's place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Resolved Resolve() const;
    // This rectangle inside an already resolved parent.
    Resolved ResolveIn(const Resolved& parent) const;
    // The resolved rectangle of the nearest ancestor with a RectTransform;
    // false at the root.
    bool ResolveParent(Resolved& out) const;
    // Takes a move made through the Transform into the anchored position and
    // puts the Transform on the pivot's place; parent is the resolved parent
    // rectangle, nullptr at the root. Returns this rectangle.
    Resolved Sync(const Resolved* parent);
    // The nearest ancestor (not this object) with a RectTransform.
    RectTransform* parentRect() const;
    // The canvas at the root of this UI tree, if any.
    Canvas* canvas() const;

private:
    friend class Canvas;

    // The parent rectangle and the canvas on this object, looked up again
    // only when the scenes' structure has changed.
    void RefreshLinks() const;
    Canvas* ownCanvas() const;
    Resolved ResolveRoot() const;
    glm::vec2 AnchorReference(glm::vec2 parentSize) const;
    // Where the pivot sits relative to the parent's pivot, in parent units,
    // and the anchored position that gives it.
    glm::vec2 PivotInParent(const Resolved& parent, glm::vec2& anchored) const;

    // The local position this component last gave the Transform.
    glm::vec2 _placedLocal{0.0f};
    bool _placed = false;
    mutable RectTransform* _parentRect = nullptr;
    mutable Canvas* _ownCanvas = nullptr;
    mutable uint64_t _linksVersion = 0;
    mutable bool _linked = false;
};

}  // namespace bellhop::platform
