/*
 * Turns anchors, pivot and size delta into a rectangle by climbing to the topmost RectTransform
 * and resolving back down, each level placed inside the Resolved of the one above. Reading leaves
 * the layout values as they are, even when the Transform has been moved. Sync is the step that
 * stores such a move and then writes the Transform. It remembers the position it wrote in
 * _placedLocal, and a later difference from that value counts as a new move. Clearing _placed
 * therefore cancels a pending move.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/camera/Screen.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace bellhop::platform {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

// An axis scaled to zero has no inverse, so it yields 0 instead of dividing by zero.
glm::vec2 RectTransform::Resolved::ToLocal(glm::vec2 world) const {
    glm::vec2 d = world - origin;
    return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

Rect RectTransform::Resolved::WorldRect() const {
    Rect local = LocalRect();
    glm::vec2 a = ToWorld(local.min());
    glm::vec2 b = ToWorld(local.max());
    // A negative scale mirrors the rectangle; keep min below max.
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

void RectTransform::RefreshLinks() const {
    // _linked covers the first call, when the initial version 0 could equal the current one
    // although nothing has been looked up.
    if (_linked && _linksVersion == GameObject::StructureVersion()) {
        return;
    }
    _parentRect = nullptr;
    // Ancestors without a RectTransform are skipped, so their scale does not enter the result.
    for (GameObject* node = gameObject()->parent(); node; node = node->parent()) {
        if (auto* rect = node->GetComponent<RectTransform>()) {
            _parentRect = rect;
            break;
        }
    }
    _ownCanvas = gameObject()->GetComponent<Canvas>();
    _linksVersion = GameObject::StructureVersion();
    _linked = true;
}

RectTransform* RectTransform::parentRect() const {
    RefreshLinks();
    return _parentRect;
}

Canvas* RectTransform::ownCanvas() const {
    RefreshLinks();
    return _ownCanvas;
}

// Looks only at the topmost rectangle: a canvas on an object in between is not returned.
Canvas* RectTransform::canvas() const {
    const RectTransform* root = this;
    while (RectTransform* up = root->parentRect()) {
        root = up;
    }
    return root->ownCanvas();
}

bool RectTransform::ResolveParent(Resolved& out) const {
    RectTransform* parent = parentRect();
    if (!parent) {
        return false;
    }
    out = parent->Resolve();
    return true;
}

RectTransform::Resolved RectTransform::Resolve() const {
    Resolved parent;
    return ResolveParent(parent) ? ResolveIn(parent) : ResolveRoot();
}

RectTransform::Resolved RectTransform::ResolveRoot() const {
    Resolved root;
    root.pivot = pivot;
    Canvas* canvasHere = ownCanvas();
    if (canvasHere && canvasHere->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
        // A screen-space canvas covers the screen whatever it says itself.
        glm::vec2 screen = Screen::size();
        float factor = canvasHere->ScaleFactor(screen);
        // Size times scale must give the screen again. With a factor of 2, a 1920 × 1080 screen
        // becomes 960 × 540 units at scale 2.
        root.size = screen / factor;
        root.scale = glm::vec2(factor);
        root.origin = pivot * screen;
    } else {
        // A world-space canvas (or a tree not under a canvas) is its own
        // size, with its pivot at the origin of the canvas plane.
        root.size = sizeDelta;
    }
    return root;
}

// The pivot picks a point between the anchors: parent width 200, anchors 0.25 and 0.75 and pivot
// 0.5 give 200 × (0.25 + 0.5 × 0.5) = 100.
glm::vec2 RectTransform::AnchorReference(glm::vec2 parentSize) const {
    // Relative to the parent's lower-left corner.
    return parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec2 RectTransform::PivotInParent(const Resolved& parent, glm::vec2& anchored) const {
    // Parent coordinates start at its pivot, so its lower-left corner is at -pivot × size: -100
    // for width 200 and pivot 0.5.
    glm::vec2 anchorPoint = -parent.pivot * parent.size + AnchorReference(parent.size);
    glm::vec2 local(transform()->localPosition());
    // A Transform moved since it was placed says where the pivot is now.
    anchored = _placed && local != _placedLocal ? local - anchorPoint : anchoredPosition;
    return anchorPoint + anchored;
}

RectTransform::Resolved RectTransform::ResolveIn(const Resolved& parent) const {
    Resolved self;
    self.pivot = pivot;
    // Stretched from 0 to 1 in a parent 200 wide, a size delta of -20 gives 180. With equal
    // anchors the size is the delta itself.
    self.size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    // Needed for the call only; a const resolve does not store the move.
    glm::vec2 anchored;
    glm::vec2 pivotInParent = PivotInParent(parent, anchored);
    const glm::vec3& scale = transform()->localScale();
    self.scale = parent.scale * glm::vec2(scale.x, scale.y);
    self.origin = parent.ToWorld(pivotInParent);
    return self;
}

RectTransform::Resolved RectTransform::Sync(const Resolved* parent) {
    Transform& t = *transform();
    if (!parent) {
        Resolved root = ResolveRoot();
        Canvas* canvasHere = ownCanvas();
        if (canvasHere && canvasHere->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
            t.SetPosition(glm::vec3(root.origin, 0.0f));
            t.SetLocalScale(glm::vec3(root.scale, 1.0f));
        }
        return root;
    }
    // Must run before SetLocalPosition, which would overwrite the move being read here. The member
    // is both input and output: without a move it is assigned to itself.
    glm::vec2 pivotInParent = PivotInParent(*parent, anchoredPosition);
    t.SetLocalPosition(glm::vec3(pivotInParent, t.localPosition().z));
    _placedLocal = pivotInParent;
    _placed = true;
    return ResolveIn(*parent);
}

void RectTransform::SetPosition(glm::vec2 world) {
    Resolved parent;
    if (!ResolveParent(parent)) {
        return;  // the root's place is the canvas's
    }
    // Undoes PivotInParent: from the point in parent units, take away the corner and the anchor
    // reference, and the anchored position remains.
    glm::vec2 parentMin = -parent.pivot * parent.size;
    anchoredPosition = parent.ToLocal(world) - parentMin - AnchorReference(parent.size);
    _placed = false;  // this move wins over the Transform's
    Sync(&parent);
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    anchoredPosition = position;
    _placed = false;
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0 the edges are -50 and 50; setting -30 gives size 80 and position 10, so the edges are -30 and
// 50.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    glm::vec2 delta = offset - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (glm::vec2(1.0f) - pivot);
}

// The mirror case: the lower-left corner stays, so the position shifts by the pivot's share of the
// growth.
void RectTransform::SetOffsetMax(glm::vec2 offset) {
    glm::vec2 delta = offset - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Resolved parent;
    // The root has no parent size to stretch with, so its size delta becomes the size itself.
    float parentSize = ResolveParent(parent) ? parent.size[i] : 0.0f;
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

}  // namespace bellhop::platform
