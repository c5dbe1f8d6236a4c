/*
 * Walks a position along the corners that a navigation mesh plans, and turns a yaw towards the
 * direction walked. SetDestination moves the goal onto the surface where needed and calls Plan,
 * which fills the corner list; Update then consumes that list frame by frame through an index to
 * the next corner. Warp and Move change the position from outside, so they plan again while a path
 * is active. The path flag decides whether the corner list counts: it may hold old corners while
 * the flag is false.
 */
#include "platform/navigation/NavAgentMotor.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/LogSink.h"
#include "platform/navigation/NavMesh.h"

namespace bellhop::platform {

namespace {

// A destination farther than this from the surface is moved onto it (and
// warned about): callers test arrival within 0.05.
constexpr float kOnSurfaceTolerance = 0.05f;

std::string Point(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

void Warn(const std::string& agent, const std::string& message) {
    LogSink::Write(LogLevel::Warning, "navigation agent '" + agent + "': " + message);
}

// Signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 170 to -170
    // gives -340, then 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

}  // namespace

NavAgentMotor::NavAgentMotor(std::string name) : _name(std::move(name)) {
    _corners.reserve(32);
}

const NavMesh* NavAgentMotor::Mesh() const {
    return _mesh != nullptr ? _mesh : NavMesh::Active();
}

void NavAgentMotor::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    _velocity = glm::vec3(0.0f);
    if (!enabled) {
        ResetPath();
        return;
    }
    // Warp puts the agent on the surface only while it is enabled, so the flag has to be set
    // before this call.
    Warp(_position);
}

void NavAgentMotor::Warp(const glm::vec3& position) {
    _position = position;
    const NavMesh* mesh = Mesh();
    if (!_enabled || mesh == nullptr) {
        return;
    }
    if (std::optional<glm::vec3> onSurface = mesh->ClosestPoint(position, _walker)) {
        // A position within the tolerance is kept as given, so small height differences do not
        // shift the agent.
        if (glm::distance(*onSurface, position) > kOnSurfaceTolerance) {
            _position = *onSurface;
        }
    }
    if (_hasPath) {
        Plan();
    }
}

void NavAgentMotor::Move(const glm::vec3& position) {
    const NavMesh* mesh = Mesh();
    if (!_enabled || mesh == nullptr) {
        _position = position;
        return;
    }
    _position = mesh->MoveAlongSurface(_position, position, _walker);
    if (_hasPath) {
        Plan();
    }
}

bool NavAgentMotor::SetDestination(const glm::vec3& destination) {
    const NavMesh* mesh = Mesh();
    if (mesh == nullptr) {
        Warn(_name, "no navigation mesh to walk on; cannot go to " + Point(destination));
        ResetPath();
        return false;
    }
    std::optional<glm::vec3> onSurface = mesh->ClosestPoint(destination, _walker);
    if (!onSurface) {
        Warn(_name, "the navigation mesh is empty; cannot go to " + Point(destination));
        ResetPath();
        return false;
    }
    _destination = destination;
    if (glm::distance(*onSurface, destination) > kOnSurfaceTolerance) {
        Warn(_name, "destination " + Point(destination) +
                        " is off the navigation mesh; walking to " + Point(*onSurface) +
                        ", the nearest point on it");
        _destination = *onSurface;
    }
    return Plan();
}

// Plans from the current position to the stored destination. A failure clears the path flag, and
// Update, Warp and Move plan only while it is set, so the agent then stands until SetDestination
// is called again.
bool NavAgentMotor::Plan() {
    const NavMesh* mesh = Mesh();
    NavMesh::PathStatus status = mesh != nullptr
                                     ? mesh->FindPath(_position, _destination, _corners, _walker)
                                     : NavMesh::PathStatus::None;
    _next = 0;
    _plannedRevision = mesh != nullptr ? mesh->Revision() : 0;
    _partial = status == NavMesh::PathStatus::Partial;
    _hasPath = status != NavMesh::PathStatus::None;
    if (!_hasPath) {
        Warn(_name, "no path from " + Point(_position) + " to " + Point(_destination));
        return false;
    }
    if (_partial) {
        Warn(_name, "cannot reach " + Point(_destination) + "; walking to " +
                        Point(_corners.back()) + ", the nearest reachable point");
    }
    return true;
}

void NavAgentMotor::ResetPath() {
    _hasPath = false;
    _partial = false;
    _corners.clear();
    _next = 0;
}

// Adds the way to the next corner to the legs after it: from (0, 0, 0) with (3, 0, 0) and (3, 0,
// 4) ahead, 3 + 4 = 7.
float NavAgentMotor::RemainingDistance() const {
    if (!_hasPath || _next >= _corners.size()) {
        return 0.0f;
    }
    float distance = glm::distance(_position, _corners[_next]);
    for (std::size_t i = _next + 1; i < _corners.size(); ++i) {
        distance += glm::distance(_corners[i - 1], _corners[i]);
    }
    return distance;
}

// The span points into the motor's own corner list, so it must not be kept across a call that
// plans or resets the path.
std::span<const glm::vec3> NavAgentMotor::Corners() const {
    if (!_hasPath) {
        return {};
    }
    return std::span<const glm::vec3>(_corners).subspan(_next);
}

void NavAgentMotor::Update(float deltaTime) {
    // Cleared before the early returns, so an agent that does not walk this frame reports no
    // velocity.
    _velocity = glm::vec3(0.0f);
    if (!_enabled || !_hasPath || deltaTime <= 0.0f) {
        return;
    }
    if (const NavMesh* mesh = Mesh(); mesh != nullptr && mesh->Revision() != _plannedRevision) {
        if (!Plan()) {
            return;
        }
    }
    const glm::vec3 start = _position;
    float step = _speed * deltaTime;
    glm::vec3 heading(0.0f);
    // With a step of 1.0 and a corner 0.4 away, the agent reaches the corner and walks 0.6 along
    // the next leg.
    while (_next < _corners.size()) {
        glm::vec3 toCorner = _corners[_next] - _position;
        float distance = glm::length(toCorner);
        // A corner at the agent's own position, as the first one of a path may be, gives no
        // direction; dividing by its distance would spoil the heading.
        if (distance > 1e-6f) {
            heading = toCorner / distance;
        }
        if (distance > step) {
            _position += heading * step;
            break;
        }
        // Reach the corner and spend the rest of the step on the next leg.
        _position = _corners[_next];
        step -= distance;
        ++_next;
    }
    if (_next >= _corners.size()) {
        _hasPath = false;
    }
    // Net movement over the frame, so a frame that rounds a corner gives less than the set speed.
    _velocity = (_position - start) / deltaTime;
    TurnTowards(heading, deltaTime);
}

void NavAgentMotor::TurnTowards(const glm::vec3& direction, float deltaTime) {
    // A heading with no horizontal part has no yaw; going on would turn the agent to face +z.
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) {
        return;
    }
    float target = glm::degrees(std::atan2(direction.x, direction.z));
    float delta = DeltaAngle(_yaw, target);
    float maxTurn = _angularSpeed * deltaTime;
    // At 720 degrees per second a frame of 1/60 s turns at most 12 degrees; a smaller difference
    // is closed exactly, without overshooting.
    if (_angularSpeed <= 0.0f || std::abs(delta) <= maxTurn) {
        _yaw = target;
    } else {
        _yaw = _yaw + (delta > 0.0f ? maxTurn : -maxTurn);
        // Wraps the sum back into (-180, 180]: 186 becomes -174.
        _yaw = DeltaAngle(0.0f, _yaw);
    }
}

}  // namespace bellhop::platform
