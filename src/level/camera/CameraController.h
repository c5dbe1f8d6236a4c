#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
class Camera;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// The camera rig. It glides to its target's position and turns to one of
// three yaws (-35, 0, +35 degrees, chosen by the place the player stands
// near); the camera itself sits on the rig and can be pushed in along its
// local depth axis and pulled back. After a purchase the rig follows the
// bought place and, with an automatic return, goes back to the previous
// target two seconds after the push-in.
class CameraController : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<CameraController>& t);

    // Yaw step of the rig, in degrees.
    static constexpr float _angleY = 35.0f;
    // Smoothing rates, per second.
    static constexpr float _speedPosition = 5.0f;
    static constexpr float _speedRotation = 3.0f;
    // How far a push-in moves the camera along its local depth axis.
    static constexpr float _zPositionDelta = 5.0f;
    // Seconds a push-in or pull-back takes.
    static constexpr float _zoomDuration = 1.0f;
    // Seconds from an automatic push-in to the return.
    static constexpr float _duration = 2.0f;

    // The previous target is kept for the automatic return.
    void SetTarget(platform::Transform* target);
    platform::Transform* Target() const { return _target; }
    platform::Transform* PrevTarget() const { return _prevTarget; }

    // Pushes the camera in; with isAutoZoomOut the rig returns to the
    // previous target and pulls out two seconds later.
    void ZoomIn(bool isAutoZoomOut);
    void ZoomOut();
    bool IsAutoZoomOut() const { return _isAutoZoomOut; }

    // -1, 0 or 1: the rig's yaw becomes sign x 35 degrees.
    void SetSign(int32_t sign) { _sign = sign; }
    int32_t Sign() const { return _sign; }

    // Puts the rig at a world position at once.
    void SetPosition(const glm::vec3& position);

    platform::Camera* Camera() const { return _camera; }
    void SetCamera(platform::Camera* camera) { _camera = camera; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void FollowTarget(float deltaTime);
    void TurnToSign(float deltaTime);
    void CountAutoReturn(float deltaTime);
    // Tweens the camera's local depth position, replacing a running zoom.
    void MoveCameraTo(float z);

    platform::Camera* _camera = nullptr;
    float _timer = 0.0f;
    float _zInitialPosition = 0.0f;
    bool _isAutoZoomOut = false;
    platform::Transform* _prevTarget = nullptr;
    platform::Transform* _target = nullptr;
    int32_t _sign = 0;
};

}  // namespace bellhop::level
