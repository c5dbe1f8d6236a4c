#pragma once

#include <glm/vec3.hpp>

#include "platform/navigation/NavAgentMotor.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class NavMesh;

// The navigation agent of a walking figure. While enabled (the component's
// own flag, in an active object) it walks its object to the destination
// along the scene's navigation mesh at its speed, turning the object to face
// its way, and stops exactly on the destination. Whoever else moves the
// object while the agent is enabled (the player's steering sets the
// position every frame) is held on the walkable surface: a step slides along
// walls instead of passing through them, and a jump of more than a unit
// lands on the nearest point of the surface. Disabled, it leaves the object
// alone and forgets its path.
//
// Figures do not avoid each other; see NavAgentMotor.
class NavMeshAgent : public Component {
public:
    static void Describe(TypeBuilder<NavMeshAgent>& t);

    NavMeshAgent();

    float speed() const { return _motor.Speed(); }
    void SetSpeed(float unitsPerSecond) { _motor.SetSpeed(unitsPerSecond); }
    // Degrees per second (720 unless set); 0 or less turns at once.
    float angularSpeed() const { return _motor.AngularSpeed(); }
    void SetAngularSpeed(float degreesPerSecond) { _motor.SetAngularSpeed(degreesPerSecond); }
    // Guests walk the streets outside (the street pieces of the navigation
    // mesh); the player and the staff keep to the hotel and its forecourt.
    bool walksStreets() const { return _motor.Walker() == NavMesh::Walker::Street; }
    void SetWalksStreets(bool walks) {
        _motor.SetWalker(walks ? NavMesh::Walker::Street : NavMesh::Walker::Hotel);
    }

    // Plans a walk from the object's position. A destination off the mesh is
    // clamped onto it with a warning naming the object.
    bool SetDestination(const glm::vec3& destination);
    const glm::vec3& destination() const { return _motor.Destination(); }
    void ResetPath() { _motor.ResetPath(); }
    bool hasPath() const { return _motor.HasPath(); }
    bool pathPartial() const { return _motor.PathPartial(); }
    float remainingDistance() const { return _motor.RemainingDistance(); }
    const glm::vec3& velocity() const { return _motor.Velocity(); }

    // Puts the object at `position` (on the surface while enabled).
    void Warp(const glm::vec3& position);
    // Moves the object by `offset` as far as the surface allows.
    void Move(const glm::vec3& offset);

    // The mesh to walk on; nullptr (the default) follows NavMesh::Active().
    void SetNavMesh(const NavMesh* mesh) { _motor.SetNavMesh(mesh); }
    const NavAgentMotor& motor() const { return _motor; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Takes up a position that someone else gave the object since the
    // agent last placed it, held on the surface.
    void FollowOutsideMove();
    void Place();

    NavAgentMotor _motor;
    glm::vec3 _placed{0.0f};
};

}  // namespace bellhop::platform
