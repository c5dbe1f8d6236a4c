#pragma once

namespace bellhop::level {

// The walk of the player character under the stick: the stick gives a
// heading relative to the camera rig's yaw; the character turns toward it
// (faster the further the stick is pushed) and walks at full speed only
// when it faces the heading, slowing linearly to a stop at 90 degrees or
// more off. Angles in degrees.
class PlayerSteering {
public:
    struct Step {
        // The character's yaw after this frame's turn.
        float yaw;
        // Units per second along the character's forward after the turn.
        float speed;
    };

    // The heading for stick (h, v): straight up is the rig's yaw, right is
    // the rig's yaw + 90.
    static float TargetYaw(float cameraYaw, float horizontal, float vertical);

    // One frame of the walk from currentYaw with stick (h, v).
    static Step Walk(float currentYaw, float cameraYaw, float horizontal, float vertical,
                     float deltaTime, float walkSpeed, float rotateSpeed);

    // The shortest signed angle from current to target, in [-180, 180].
    static float DeltaAngle(float current, float target);
    // From a toward b along the shorter arc by the fraction t (clamped to
    // 0 ... 1).
    static float LerpAngle(float a, float b, float t);
};

}  // namespace bellhop::level
