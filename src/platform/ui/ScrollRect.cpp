/*
 * Dragging shifts the content's anchored position by the pointer's travel, then pulls the content
 * back so that no gap opens in the view. Distances are worked out from world rectangles and become
 * anchored units only in MoveContent. OnBeginDrag has to run before OnDrag, which relies on the
 * dragging flag and the pointer position stored there.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
}

// Null when no viewport is set and the object has no RectTransform, so callers check the result.
RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* view = ViewRect();
    if (!content || !view) {
        return glm::vec2(0.0f);
    }
    Rect c = content->worldRect();
    Rect v = view->worldRect();
    glm::vec2 room = c.size() - v.size();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without room to scroll reads 0. With a view from 0 to 100 and content from -50
        // to 250, room is 200 and the result is 50 / 200 = 0.25.
        if (room[axis] > 0.0f) {
            result[axis] = std::clamp((v.min()[axis] - c.min()[axis]) / room[axis], 0.0f, 1.0f);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* view = ViewRect();
    if (!content || !view) {
        return;
    }
    Rect c = content->worldRect();
    Rect v = view->worldRect();
    glm::vec2 room = c.size() - v.size();
    glm::vec2 move(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (room[axis] > 0.0f) {
            // The reverse of normalizedPosition: 0.25 with a room of 200 and a view starting at 0
            // puts the content's low edge at -50.
            float wantedMin = v.min()[axis] - std::clamp(position[axis], 0.0f, 1.0f) * room[axis];
            move[axis] = wantedMin - c.min()[axis];
        }
    }
    MoveContent(move);
    KeepInView();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    _dragging = true;
    // From the press, so the content keeps under the finger.
    _lastPointer = eventData.pressPosition;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !content) {
        return;
    }
    glm::vec2 delta = eventData.position - _lastPointer;
    // Stored even when KeepInView holds the content back, so the content moves again as soon as
    // the finger turns round.
    _lastPointer = eventData.position;
    MoveContent(glm::vec2(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f));
    KeepInView();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::MoveContent(glm::vec2 pixels) {
    RectTransform::Resolved parent;
    if (!content || !content->ResolveParent(parent)) {
        return;
    }
    glm::vec2 anchored = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        // A parent scaled to zero would divide by zero, so that axis stays put.
        if (parent.scale[axis] != 0.0f) {
            anchored[axis] += pixels[axis] / parent.scale[axis];
        }
    }
    content->SetAnchoredPosition(anchored);
}

void ScrollRect::KeepInView() {
    RectTransform* view = ViewRect();
    if (!content || !view) {
        return;
    }
    Rect c = content->worldRect();
    Rect v = view->worldRect();
    glm::vec2 move(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
            continue;  // the other axis is the layout's business
        }
        // Past this case the content is longer than the view, so at most one end can show a gap.
        // Content from 20 to 320 in a view from 0 to 100 moves by -20.
        if (c.size()[axis] <= v.size()[axis]) {
            // Too small to scroll: left edge to left edge, top to top.
            move[axis] = axis == 0 ? v.min().x - c.min().x : v.max().y - c.max().y;
        } else if (c.min()[axis] > v.min()[axis]) {
            move[axis] = v.min()[axis] - c.min()[axis];
        } else if (c.max()[axis] < v.max()[axis]) {
            move[axis] = v.max()[axis] - c.max()[axis];
        }
    }
    if (move != glm::vec2(0.0f)) {
        MoveContent(move);
    }
}

}  // namespace bellhop::platform
