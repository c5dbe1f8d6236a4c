/*
 * Turns keys, pad buttons and an analogue stick into a simulated pointer that drags an on-screen
 * joystick. The setters only record state; Update, meant to be called repeatedly, reduces it to
 * one direction and drives the event system. The first non-zero direction finds the joystick and a
 * point where a press reaches it, then sends a pointer down. Later changes of direction send
 * moves, and a return to zero sends the pointer up.
 */
#include "app/frontend/VirtualStick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::app {

namespace {

using platform::Key;

bool Held(const bool* keys, Key key) {
    return keys[static_cast<size_t>(key)];
}

// Depth-first search in which a node is tested before its children, so the first match in that
// order wins. An inactive or destroyed node hides everything below it.
const platform::GameObject* FindUnder(const platform::GameObject& node, std::string_view name) {
    if (!node.activeInHierarchy() || node.isDestroyed()) {
        return nullptr;
    }
    if (node.name() == name && node.GetComponent<platform::RectTransform>()) {
        return &node;
    }
    for (const auto& child : node.children()) {
        if (const platform::GameObject* found = FindUnder(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A raycast may hit a child of the joystick, so the walk goes up through the parents; a null hit
// gives false.
bool IsSelfOrBelow(const platform::GameObject* hit, const platform::GameObject& joystick) {
    for (const platform::GameObject* node = hit; node; node = node->parent()) {
        if (node == &joystick) {
            return true;
        }
    }
    return false;
}

}  // namespace

void VirtualStick::SetKey(Key key, bool held) {
    _keys[static_cast<size_t>(key)] = held;
}

void VirtualStick::SetPad(Pad pad, bool held) {
    _pad[static_cast<size_t>(pad)] = held;
}

void VirtualStick::ReleaseAll() {
    std::fill(std::begin(_keys), std::end(_keys), false);
    std::fill(std::begin(_pad), std::end(_pad), false);
    _stick = glm::vec2(0.0f);
}

glm::vec2 VirtualStick::KeyDirection(bool up, bool down, bool left, bool right) {
    const glm::vec2 sum(static_cast<float>(right) - static_cast<float>(left),
                        static_cast<float>(up) - static_cast<float>(down));
    // Opposite keys cancel to zero, which must not be normalised. Up and right give (1, 1), scaled
    // to about (0.71, 0.71), so diagonals are no stronger than straight directions.
    return sum == glm::vec2(0.0f) ? sum : glm::normalize(sum);
}

glm::vec2 VirtualStick::ApplyDeadZone(glm::vec2 deflection, float deadZone) {
    const float length = glm::length(deflection);
    if (length <= deadZone || length <= 0.0f) {
        return glm::vec2(0.0f);
    }
    // Rescales so that the output grows from 0 at the edge of the dead zone instead of jumping.
    // With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5; lengths above 1 are capped.
    const float stretched = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return deflection / length * stretched;
}

glm::vec2 VirtualStick::Direction() const {
    // Pad entries 0 to 3 act as up, down, left and right, so the order of the Pad values must
    // match. Any digital direction overrides the stick.
    const glm::vec2 keys =
        KeyDirection(Held(_keys, Key::W) || Held(_keys, Key::UpArrow) || _pad[0],
                     Held(_keys, Key::S) || Held(_keys, Key::DownArrow) || _pad[1],
                     Held(_keys, Key::A) || Held(_keys, Key::LeftArrow) || _pad[2],
                     Held(_keys, Key::D) || Held(_keys, Key::RightArrow) || _pad[3]);
    if (keys != glm::vec2(0.0f)) {
        return keys;
    }
    return ApplyDeadZone(_stick, _settings.DeadZone);
}

platform::GameObject* VirtualStick::FindJoystick() {
    platform::Canvas::SortedCanvases(_canvases);
    for (platform::Canvas* canvas : _canvases) {
        if (!canvas->isActiveAndEnabled()) {
            continue;
        }
        if (canvas->renderMode != platform::Canvas::RenderMode::ScreenSpaceOverlay) {
            continue;
        }
        if (const platform::GameObject* found =
                FindUnder(*canvas->gameObject(), _settings.JoystickName)) {
            return const_cast<platform::GameObject*>(found);
        }
    }
    return nullptr;
}

std::optional<glm::vec2> VirtualStick::FindPressPoint(platform::EventSystem& events,
                                                      const platform::GameObject& joystick) {
    const auto* rect = joystick.GetComponent<platform::RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    platform::Canvas::ForceUpdateCanvases();
    const platform::Rect area = rect->worldRect();
    const glm::vec2 centre = area.center();
    if (IsSelfOrBelow(events.Raycast(centre), joystick)) {
        return centre;
    }
    // Something covers the centre: try a grid over the area, nearest first.
    constexpr int kSteps = 8;
    std::optional<glm::vec2> best;
    float bestDistance = 0.0f;
    for (int iy = 0; iy <= kSteps; ++iy) {
        for (int ix = 0; ix <= kSteps; ++ix) {
            // Samples the middles of a 9 by 9 grid of cells, so no point lies on the border: ix =
            // 0 is 1/18 of the width in, and ix = 4 is the middle.
            const glm::vec2 point(
                area.x + area.width * (static_cast<float>(ix) + 0.5f) / (kSteps + 1),
                area.y + area.height * (static_cast<float>(iy) + 0.5f) / (kSteps + 1));
            const float distance = glm::distance(point, centre);
            // Skips the raycast for points that cannot improve on the best; on a tie the earlier
            // point stays.
            if (best && distance >= bestDistance) {
                continue;
            }
            if (IsSelfOrBelow(events.Raycast(point), joystick)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void VirtualStick::Update(platform::EventSystem& events) {
    if (_pressed && !events.IsPointerDown(kPointerId)) {
        _pressed = false;  // cancelled (focus lost) or taken over
    }
    const glm::vec2 direction = Direction();
    if (direction == glm::vec2(0.0f)) {
        if (_pressed) {
            _pressed = false;
            events.PointerUp(_position, kPointerId);
        }
        return;
    }
    if (!_pressed) {
        platform::GameObject* joystick = FindJoystick();
        if (!joystick) {
            // Nothing is marked as pressed here, so the search is repeated on the next update
            // while the direction is held.
            return;
        }
        const std::optional<glm::vec2> point = FindPressPoint(events, *joystick);
        if (!point) {
            return;
        }
        // Deflection is measured from the point actually pressed, which may be off the joystick's
        // centre if something covers it.
        _centre = *point;
        _position = *point;
        _pressed = true;
        events.PointerDown(_centre, kPointerId);
    }
    // A press at (100, 100) with radius 50 and direction (1, 0) moves to (150, 100). On a new
    // press this follows the pointer down within the same update.
    const glm::vec2 target = _centre + direction * _settings.Radius;
    if (target != _position) {
        _position = target;
        events.PointerMove(target, kPointerId);
    }
}

}  // namespace bellhop::app
