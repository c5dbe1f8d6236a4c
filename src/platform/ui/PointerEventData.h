#pragma once

#include <glm/vec2.hpp>

namespace bellhop::platform {

class GameObject;

// What a pointer handler learns about the pointer. Positions are screen
// pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The topmost raycast target under the pointer (on press and release).
    GameObject* pointerCurrentRaycast = nullptr;
    // The raycast target hit by the press, and the object that took it.
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerPress = nullptr;
    // The object that takes this pointer's drag, once a drag has begun.
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // Still a click: the pointer has not moved beyond the drag threshold.
    bool eligibleForClick = false;
};

}  // namespace bellhop::platform
