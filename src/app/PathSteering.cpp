/*
 * Turns a goal in the world into a stick direction. Toward keeps its waypoint and next look-up
 * time between calls, so one object follows one walk at a time, and a new goal takes effect only
 * at the next look-up, which Replan brings forward.
 */
#include "app/PathSteering.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "core/Context.h"
#include "level/GameView.h"
#include "level/camera/CameraController.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/Transform.h"

namespace bellhop::app {

namespace {

float SteeringDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

glm::vec2 PathSteering::Toward(const core::Context& context, glm::vec3 player, glm::vec3 goal,
                               double now) {
    if (now >= _nextPath || SteeringDistance(player, _waypoint) <= 0.2f) {
        _nextPath = now + 0.1;
        // The goal itself stays the waypoint when there is no mesh, no path, or no corner farther
        // than 0.2 away.
        _waypoint = goal;
        const platform::NavMesh* mesh = platform::NavMesh::Active();
        if (mesh && mesh->FindPath(player, goal, _corners) != platform::NavMesh::PathStatus::None) {
            for (const glm::vec3& corner : _corners) {
                if (SteeringDistance(player, corner) > 0.2f) {
                    _waypoint = corner;
                    break;
                }
            }
        }
    }
    const glm::vec3 next = _waypoint;
    const float dx = next.x - player.x;
    const float dz = next.z - player.z;
    // At the waypoint atan2(0, 0) would give a heading of 0 and a full push, so the stick is let
    // go instead.
    if (dx * dx + dz * dz < 1e-6f) {
        return glm::vec2(0.0f);
    }
    float cameraYaw = 0.0f;
    if (const ui::GameView* view = context.Find<ui::GameView>()) {
        if (view->CameraController) {
            cameraYaw = view->CameraController->transform()->localEulerAngles().y;
        }
    }
    // The stick's heading is relative to the camera rig's yaw: up is the
    // rig's forward, right is 90 degrees clockwise of it.
    const float relative = glm::radians(glm::degrees(std::atan2(dx, dz)) - cameraYaw);
    // With the waypoint toward +x and a yaw of 90, the relative heading is 0 and the stick is (0,
    // 1).
    return glm::vec2(std::sin(relative), std::cos(relative));
}

}  // namespace bellhop::app
