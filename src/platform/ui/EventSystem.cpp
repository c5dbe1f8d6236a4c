/*
 * Turns presses, moves and releases into handler calls on UI objects. A press raycasts the
 * collected draw items and fixes the click target and drag candidate; a move may turn it into a
 * drag; a release ends both and frees the slot. Before raycasting or checking held objects, these
 * steps call Refresh, which rebuilds the shared lists of items, objects and canvas spans. Handlers
 * run in the middle of these methods and may destroy objects or feed in new input, so much of the
 * order here guards against that.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform {

namespace {

// Asked right before each call rather than once per target, because an earlier handler may have
// destroyed the object or disabled the next component.
bool Takes(const GameObject* target, const Component* component) {
    return !target->isDestroyed() && component->isActiveAndEnabled();
}

// Calls every live Handler component of the target; false if it has none.
template <typename Handler, typename Call>
bool Execute(GameObject* target, Call call) {
    if (!target) {
        return false;
    }
    bool handled = false;
    // By index: a handler may add components.
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component* component = target->components()[i].get();
        if (auto* handler = dynamic_cast<Handler*>(component);
            handler && Takes(target, component)) {
            call(*handler);
            handled = true;
        }
    }
    return handled;
}

// True if a live component implements at least one of the interfaces. It applies the same Takes
// test as Execute, so an object whose handlers are all disabled is passed over and the search goes
// on to its parent.
template <typename... Handlers>
bool HasHandler(const GameObject* node) {
    for (const auto& component : node->components()) {
        if ((... || (dynamic_cast<Handlers*>(component.get()) != nullptr)) &&
            Takes(node, component.get())) {
            return true;
        }
    }
    return false;
}

// The first object from start up to stop that has any of the handlers.
template <typename... Handlers>
GameObject* FindHandler(GameObject* start, const GameObject* stop) {
    for (GameObject* node = start; node; node = node->parent()) {
        if (HasHandler<Handlers...>(node)) {
            return node;
        }
        if (node == stop) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    if (!_current) {
        _current = this;
    }
}

EventSystem::~EventSystem() {
    // Clears the pointer only if it is this system; no other living one is promoted in its place.
    if (_current == this) {
        _current = nullptr;
    }
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
    for (Pointer& pointer : _pointers) {
        if (pointer.used && pointer.data.pointerId == pointerId) {
            return &pointer;
        }
    }
    return nullptr;
}

EventSystem::Pointer* EventSystem::Acquire(int pointerId) {
    if (Pointer* pointer = Find(pointerId)) {
        return pointer;
    }
    for (Pointer& pointer : _pointers) {
        if (!pointer.used) {
            // The slot is wiped before reuse so that no target or flag of an earlier pointer
            // carries over.
            pointer = Pointer{};
            pointer.used = true;
            pointer.data.pointerId = pointerId;
            return &pointer;
        }
    }
    return nullptr;  // more fingers than anyone has
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return std::any_of(_pointers.begin(), _pointers.end(), [pointerId](const Pointer& pointer) {
        return pointer.used && pointer.down && pointer.data.pointerId == pointerId;
    });
}

// The lists are a snapshot that handlers can make stale, so each event collects them anew. Callers
// that raycast run ForceUpdateCanvases first to have current rectangles.
void EventSystem::Refresh() {
    Canvas::SortedCanvases(_canvases);
    _items.clear();
    _objects.clear();
    _spans.clear();
    for (Canvas* canvas : _canvases) {
        if (canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) {
            continue;  // world-space labels do not take pointer events
        }
        size_t begin = _items.size();
        canvas->CollectDrawList(_items, &_objects);
        _spans.push_back({canvas->gameObject(), begin, _items.size()});
    }
}

EventSystem::Hit EventSystem::RaycastCollected(glm::vec2 point) const {
    // Items are in draw order, so going backwards through canvases and items meets the topmost
    // first. With begin 3 and end 5 the inner loop tests 4, then 3; an empty span tests none.
    // Comparing before decrementing keeps the body from seeing a wrapped unsigned index.
    for (auto span = _spans.rbegin(); span != _spans.rend(); ++span) {
        for (size_t i = span->end; i-- > span->begin;) {
            const UiDrawItem& item = _items[i];
            if (item.raycastTarget && item.rect.Contains(point) &&
                (!item.clipped || item.clipRect.Contains(point))) {
                return {item.graphic->gameObject(), span->root};
            }
        }
    }
    return {};
}

// Compares addresses without reading the object, so a held pointer can be tested even after its
// object is gone. The answer is only as recent as the last Refresh.
bool EventSystem::Alive(const GameObject* object) const {
    return object && std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void EventSystem::Validate(Pointer& pointer) const {
    for (GameObject** held : {&pointer.root, &pointer.clickTarget, &pointer.dragCandidate,
                              &pointer.data.pointerPress, &pointer.data.rawPointerPress,
                              &pointer.data.pointerDrag, &pointer.data.pointerCurrentRaycast}) {
        if (*held && !Alive(*held)) {
            *held = nullptr;
        }
    }
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) {
    Canvas::ForceUpdateCanvases();
    Refresh();
    return RaycastCollected(screenPoint).object;
}

void EventSystem::PointerDown(glm::vec2 screenPoint, int pointerId) {
    if (Pointer* stale = Find(pointerId); stale && stale->down) {
        PointerUp(stale->data.position, pointerId);  // a release we never heard
    }
    Pointer* pointer = Acquire(pointerId);
    if (!pointer) {
        return;
    }
    Canvas::ForceUpdateCanvases();
    Refresh();
    Hit hit = RaycastCollected(screenPoint);

    PointerEventData& data = pointer->data;
    data = PointerEventData{};
    data.pointerId = pointerId;
    data.position = screenPoint;
    data.pressPosition = screenPoint;
    data.pointerCurrentRaycast = hit.object;
    data.rawPointerPress = hit.object;
    data.eligibleForClick = true;
    pointer->down = true;
    pointer->root = hit.root;
    // Both targets are settled before any press handler runs, from the hierarchy as it was when
    // hit.
    pointer->clickTarget = FindHandler<IPointerClickHandler>(hit.object, hit.root);
    pointer->dragCandidate =
        FindHandler<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit.object, hit.root);

    GameObject* pressed = nullptr;
    for (GameObject* node = hit.object; node && !pressed; node = node->parent()) {
        if (Execute<IPointerDownHandler>(node, [&](auto& h) { h.OnPointerDown(data); })) {
            pressed = node;
        }
        if (node == hit.root) {
            break;
        }
    }
    // Without a press handler the click handler holds the press.
    data.pointerPress = pressed ? pressed : pointer->clickTarget;
}

void EventSystem::PointerMove(glm::vec2 screenPoint, int pointerId) {
    Pointer* pointer = Find(pointerId);
    if (!pointer || !pointer->down || screenPoint == pointer->data.position) {
        return;
    }
    Refresh();
    Validate(*pointer);
    PointerEventData& data = pointer->data;
    data.delta = screenPoint - data.position;
    data.position = screenPoint;

    glm::vec2 moved = screenPoint - data.pressPosition;
    float threshold = pixelDragThreshold;
    // Distance is measured from the press, so slow moves add up. With a threshold of 10, an offset
    // of (6, 8) gives 36 + 64 = 100 and counts. Clearing eligibleForClick lets this run at most
    // once per press, and the click is lost even without a drag candidate.
    if (data.eligibleForClick && moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
        data.eligibleForClick = false;
        if (GameObject* dragger = pointer->dragCandidate) {
            data.dragging = true;
            data.pointerDrag = dragger;
            // The release goes out before the drag begins, and pointerPress is then cleared so
            // that PointerUp does not send a second one. A dragger that is also the pressed object
            // keeps its press.
            if (data.pointerPress && data.pointerPress != dragger) {
                Execute<IPointerUpHandler>(data.pointerPress,
                                           [&](auto& h) { h.OnPointerUp(data); });
                data.pointerPress = nullptr;
            }
            Execute<IBeginDragHandler>(dragger, [&](auto& h) { h.OnBeginDrag(data); });
        }
    }
    if (data.dragging && data.pointerDrag) {
        Execute<IDragHandler>(data.pointerDrag, [&](auto& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerUp(glm::vec2 screenPoint, int pointerId) {
    Pointer* pointer = Find(pointerId);
    if (!pointer || !pointer->down) {
        return;
    }
    // The last stretch is handled as a move first, so a release far from the press cancels the
    // click or starts a drag.
    PointerMove(screenPoint, pointerId);
    Canvas::ForceUpdateCanvases();
    Refresh();
    Validate(*pointer);
    Hit hit = RaycastCollected(screenPoint);

    PointerEventData& data = pointer->data;
    data.delta = glm::vec2(0.0f);
    data.pointerCurrentRaycast = hit.object;
    // Cleared before the handlers run, so a nested PointerUp returns at once and the check at the
    // end can tell whether a handler pressed again.
    pointer->down = false;
    Execute<IPointerUpHandler>(data.pointerPress, [&](auto& h) { h.OnPointerUp(data); });
    // The click handler is searched again from what is under the pointer now, so releasing over
    // another child of the same button still clicks, while releasing elsewhere does not.
    if (data.eligibleForClick && pointer->clickTarget &&
        FindHandler<IPointerClickHandler>(hit.object, hit.root) == pointer->clickTarget) {
        Execute<IPointerClickHandler>(pointer->clickTarget,
                                      [&](auto& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag, [&](auto& h) { h.OnEndDrag(data); });
    }
    // Handlers may have pressed this pointer again.
    if (!pointer->down) {
        *pointer = Pointer{};
    }
}

void EventSystem::CancelAll() {
    for (Pointer& pointer : _pointers) {
        if (pointer.used && pointer.down) {
            // Rules out the click before the release. Passing the pointer's own position makes the
            // inner move do nothing, so no extra OnDrag is sent.
            pointer.data.eligibleForClick = false;
            PointerUp(pointer.data.position, pointer.data.pointerId);
        }
    }
}

void EventSystem::Click(glm::vec2 screenPoint, int pointerId) {
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
}

void EventSystem::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    // Zero or negative counts become one, which also keeps the division below valid. Five steps
    // from x = 0 to 100 move to 20, 40, 60, 80 and 100.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t, pointerId);
    }
    PointerUp(to, pointerId);
}

GameObject* EventSystem::ClickObject(GameObject* object, int pointerId) {
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        throw BellhopError(
            "EventSystem::ClickObject: " +
            (object ? object->Path() + " has no RectTransform" : std::string("no object")));
    }
    Canvas* canvas = rect->canvas();
    if (canvas && canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) {
        throw BellhopError("EventSystem::ClickObject: " + object->Path() +
                           " is on a world-space canvas, which takes no pointer events");
    }
    // Layout must be current before worldRect is read, or the centre could be that of an old
    // position.
    Canvas::ForceUpdateCanvases();
    glm::vec2 centre = rect->worldRect().center();
    // Found before the click, since the click's handlers may change what lies there.
    GameObject* hit = Raycast(centre);
    Click(centre, pointerId);
    return hit;
}

GameObject* EventSystem::ClickPath(const World& world, std::string_view path, int pointerId) {
    std::string wanted(path);
    for (const auto& scene : world.scenes()) {
        if (!scene->isLive()) {
            continue;
        }
        if (GameObject* object = scene->Find(wanted)) {
            // The first live scene with this path decides: an inactive object there throws instead
            // of letting a later scene answer.
            if (!object->activeInHierarchy()) {
                throw BellhopError("EventSystem::ClickPath: " + wanted + " in scene " +
                                   scene->name() + " is not active");
            }
            return ClickObject(object, pointerId);
        }
    }
    throw BellhopError("EventSystem::ClickPath: no object at " + wanted);
}

}  // namespace bellhop::platform
