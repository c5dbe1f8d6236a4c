#include "platform/navigation/NavMeshAgent.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/Time.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    // Both live in the motor; content names them as the accessors do.
    t.Property("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed);
    t.Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed);
    t.Property("walksStreets", &NavMeshAgent::walksStreets, &NavMeshAgent::SetWalksStreets);
}

namespace {

// A move made from outside longer than this is a jump (a figure put at its
// spawn point), not a step: the agent goes there instead of walking there.
constexpr float kJumpDistance = 1.0f;

float YawOf(const Transform& transform) {
    glm::vec3 forward = transform.forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    if (_motor.Enabled()) {
        FollowOutsideMove();
    } else {
        _motor.Warp(transform()->position());
    }
    _motor.SetYaw(YawOf(*transform()));
    return _motor.SetDestination(destination);
}

void NavMeshAgent::Warp(const glm::vec3& position) {
    _motor.Warp(position);
    Place();
}

void NavMeshAgent::Move(const glm::vec3& offset) {
    if (!_motor.Enabled()) {
        transform()->SetPosition(transform()->position() + offset);
        return;
    }
    FollowOutsideMove();
    _motor.Move(_motor.Position() + offset);
    Place();
}

void NavMeshAgent::OnEnable() {
    _motor.SetName(gameObject()->Path());
    _motor.Warp(transform()->position());
    _motor.SetEnabled(true);
    Place();
}

void NavMeshAgent::OnDisable() {
    _motor.SetEnabled(false);
}

void NavMeshAgent::Update() {
    FollowOutsideMove();
    if (!_motor.HasPath()) {
        return;
    }
    _motor.Update(Time::DeltaTime());
    Place();
    glm::quat yaw = glm::angleAxis(glm::radians(_motor.Yaw()), glm::vec3(0.0f, 1.0f, 0.0f));
    transform()->SetRotation(yaw);
}

// Late as well, so a move made after this agent's update in the same frame
// is held on the surface before the frame is drawn.
void NavMeshAgent::LateUpdate() {
    FollowOutsideMove();
}

void NavMeshAgent::FollowOutsideMove() {
    glm::vec3 position = transform()->position();
    if (position == _placed) {
        return;
    }
    if (glm::distance(position, _placed) > kJumpDistance) {
        _motor.Warp(position);
    } else {
        _motor.Move(position);
    }
    Place();
}

void NavMeshAgent::Place() {
    transform()->SetPosition(_motor.Position());
    // Read back: the world position goes through the parent chain.
    _placed = transform()->position();
}

}  // namespace bellhop::platform
