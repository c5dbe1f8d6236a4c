#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace bellhop::platform {

// A figure walking on a navigation mesh, without a scene: the navigation
// agent component drives one of these and copies its position and yaw to the
// object's transform.
//
// While enabled and given a destination it walks the path's corners at its
// speed, carrying what is left of a frame's step round each corner, turns
// towards where it walks at its angular speed, and stops exactly on a
// destination that lies on the surface. Agents do not avoid each other: every
// figure walks its own path, so queued guests end on their exact spots.
class NavAgentMotor {
public:
    // `name` names the agent's object in warnings.
    explicit NavAgentMotor(std::string name = {});

    // The mesh walked on. Non-owning; nullptr (the default) follows
    // NavMesh::Active().
    void SetNavMesh(const NavMesh* mesh) { _mesh = mesh; }
    const NavMesh* Mesh() const;

    // Street walkers (guests) may go onto the street pieces; the rest keep off.
    NavMesh::Walker Walker() const { return _walker; }
    void SetWalker(NavMesh::Walker walker) { _walker = walker; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool Enabled() const { return _enabled; }
    // Enabling puts the agent onto the surface; disabling forgets its path.
    void SetEnabled(bool enabled);

    float Speed() const { return _speed; }
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    // Degrees per second; 0 or less turns at once.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }

    const glm::vec3& Position() const { return _position; }
    // Yaw in degrees about +y; 0 faces +z, 90 faces +x.
    float Yaw() const { return _yaw; }
    void SetYaw(float degrees) { _yaw = degrees; }

    // Puts the agent at `position` (on the surface when enabled) and walks on
    // from there towards its destination.
    void Warp(const glm::vec3& position);
    // Walks straight towards `position` as far as the surface allows
    // (sliding along walls), as the player's steering does each frame.
    // Disabled agents go there directly.
    void Move(const glm::vec3& position);

    // Plans a walk to `destination`. A destination off the surface becomes
    // the nearest point on it, with a warning. Returns false (with a warning)
    // when there is no mesh or no path.
    bool SetDestination(const glm::vec3& destination);
    // Where the agent is walking to, after clamping onto the surface.
    const glm::vec3& Destination() const { return _destination; }
    void ResetPath();

    bool HasPath() const { return _hasPath; }
    // True when the destination cannot be reached and the path ends as close
    // to it as the surface allows.
    bool PathPartial() const { return _partial; }
    // Distance still to walk along the path; 0 without one.
    float RemainingDistance() const;
    // The corners still ahead, the destination last.
    std::span<const glm::vec3> Corners() const;
    // Direction and speed of the last frame's walk.
    const glm::vec3& Velocity() const { return _velocity; }

    // One frame: walks speed * deltaTime along the path. When the mesh has
    // changed since the walk was planned (part of it rebuilt, or another mesh
    // active), the walk is planned again from where the agent stands.
    void Update(float deltaTime);

private:
    bool Plan();
    void TurnTowards(const glm::vec3& direction, float deltaTime);

    std::string _name;
    const NavMesh* _mesh = nullptr;
    NavMesh::Walker _walker = NavMesh::Walker::Hotel;
    bool _enabled = false;
    float _speed = 3.5f;
    float _angularSpeed = 720.0f;
    glm::vec3 _position{0.0f};
    float _yaw = 0.0f;
    glm::vec3 _destination{0.0f};
    glm::vec3 _velocity{0.0f};
    bool _hasPath = false;
    bool _partial = false;
    std::vector<glm::vec3> _corners;
    std::size_t _next = 0;
    // The mesh revision the path was planned on.
    std::uint32_t _plannedRevision = 0;
};

}  // namespace bellhop::platform
