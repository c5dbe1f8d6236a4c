#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace bellhop::core {
class Context;
}

namespace bellhop::app {

// Holds the stick the way a person walks to a point: along the floor's
// walkable surface, corner by corner (the way is looked up again ten times a
// second, and at once when the corner it leads to is reached), the stick's
// heading turned by the camera rig's yaw.
class PathSteering {
public:
    // The stick direction this frame (zero at the point).
    glm::vec2 Toward(const core::Context& context, glm::vec3 player, glm::vec3 goal, double now);
    // The next Toward looks the way up afresh.
    void Replan(double now) { _nextPath = now; }

private:
    std::vector<glm::vec3> _corners;
    glm::vec3 _waypoint{0.0f};
    double _nextPath = 0.0;
};

}  // namespace bellhop::app
