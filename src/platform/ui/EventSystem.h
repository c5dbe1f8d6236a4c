#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiDrawItem.h"

namespace bellhop::platform {

class Canvas;
class GameObject;
class World;

// Turns pointer input (mouse or touches, in screen pixels, origin
// bottom-left) into UI events. The front end, the headless runner and tests
// feed it presses, moves and releases; it raycasts the screen-space canvases
// and calls the handler interfaces (IPointerDownHandler and the rest) on the
// components of the object hit.
//
// Raycasts find the topmost raycast-target graphic under the point: higher
// canvases first, and within a canvas later siblings and children over
// earlier ones; only active, enabled graphics inside canvas groups that
// block raycasts, and inside the masks above them, count.
//
// An event goes to the components of the hit object, or of the nearest
// object above it (up to its canvas) that has a handler for it. A press
// remembers who took it: the release goes there, wherever it happens. A
// click is a press and a release over the same click handler with no move
// of pixelDragThreshold or more in between. At that distance a drag begins:
// it goes to the nearest object (from the press) with any drag handler,
// which hears begin, every move, and end; if that is not the pressed object,
// the pressed object hears its release at once. Objects that are destroyed
// or deactivated while held hear nothing more.
//
// One event system per running game; the first one made is current().
class EventSystem {
public:
    EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    static EventSystem* current() { return _current; }
    void MakeCurrent() { _current = this; }

    float pixelDragThreshold = 10.0f;

    void PointerDown(glm::vec2 screenPoint, int pointerId = 0);
    void PointerMove(glm::vec2 screenPoint, int pointerId = 0);
    void PointerUp(glm::vec2 screenPoint, int pointerId = 0);
    // Lets go of every pointer without clicking (the window lost focus).
    void CancelAll();
    bool IsPointerDown(int pointerId = 0) const;

    // The object of the topmost raycast target at a screen point, or nullptr.
    GameObject* Raycast(glm::vec2 screenPoint);

    // Scripted input for tests, the headless runner and the autopilot.
    void Click(glm::vec2 screenPoint, int pointerId = 0);
    // Press at from, move to to in equal steps, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, int pointerId = 0);
    // Clicks the centre of an object's rectangle on a screen-space canvas;
    // returns the object the raycast hit there (the object itself, a child
    // of it, or whatever covers it). Throws BellhopError for an object
    // without a RectTransform or on a world-space canvas.
    GameObject* ClickObject(GameObject* object, int pointerId = 0);
    // The same for an object found by its path in a live scene of the world.
    // Throws BellhopError when no such object exists or it is inactive.
    GameObject* ClickPath(const World& world, std::string_view path, int pointerId = 0);

private:
    struct Pointer {
        bool used = false;
        bool down = false;
        PointerEventData data;
        // The canvas object above the press: events bubble up to it.
        GameObject* root = nullptr;
        GameObject* clickTarget = nullptr;
        GameObject* dragCandidate = nullptr;
    };
    struct Hit {
        GameObject* object = nullptr;
        GameObject* root = nullptr;
    };
    struct CanvasSpan {
        GameObject* root;
        size_t begin;
        size_t end;
    };

    Pointer* Find(int pointerId);
    Pointer* Acquire(int pointerId);
    // Collects what the canvases show now.
    void Refresh();
    Hit RaycastCollected(glm::vec2 screenPoint) const;
    bool Alive(const GameObject* object) const;
    // Drops the objects a pointer holds that no longer take part.
    void Validate(Pointer& pointer) const;

    static inline EventSystem* _current = nullptr;

    static constexpr size_t kMaxPointers = 10;
    std::array<Pointer, kMaxPointers> _pointers;
    // Scratch, reused by every event.
    std::vector<Canvas*> _canvases;
    std::vector<UiDrawItem> _items;
    std::vector<const GameObject*> _objects;
    std::vector<CanvasSpan> _spans;
};

}  // namespace bellhop::platform
