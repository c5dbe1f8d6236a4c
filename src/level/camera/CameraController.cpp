#include "level/camera/CameraController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Time.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace bellhop::level {

void CameraController::Describe(platform::TypeBuilder<CameraController>& t) {
    t.Field("_camera", &CameraController::_camera);
}

void CameraController::SetTarget(platform::Transform* target) {
    // While an automatic return is pending the rig still owes a return to
    // the target it had before the push-in; a second place pointed at in
    // that time must not become the place the camera returns to.
    if (!_isAutoZoomOut) {
        _prevTarget = _target;
    }
    _target = target;
}

void CameraController::ZoomIn(bool isAutoZoomOut) {
    MoveCameraTo(_zInitialPosition + _zPositionDelta);
    // The timer is deliberately left running: it counts from the first
    // automatic push-in until the return.
    _isAutoZoomOut = isAutoZoomOut;
}

void CameraController::ZoomOut() {
    MoveCameraTo(_zInitialPosition);
}

void CameraController::MoveCameraTo(float z) {
    if (!_camera) {
        return;
    }
    platform::Transform* camera = _camera->transform();
    platform::Tween::Kill(camera);
    glm::vec3 target = camera->localPosition();
    target.z = z;
    platform::Tween::LocalMove(camera, target, _zoomDuration);
}

void CameraController::SetPosition(const glm::vec3& position) {
    transform()->SetPosition(position);
}

void CameraController::Awake() {
    _zInitialPosition = _camera ? _camera->transform()->localPosition().z : 0.0f;
    _sign = 0;
}

void CameraController::OnEnable() {
    transform()->SetPosition(glm::vec3(0.0f));
}

void CameraController::Update() {
    const float deltaTime = platform::Time::DeltaTime();
    FollowTarget(deltaTime);
    TurnToSign(deltaTime);
    CountAutoReturn(deltaTime);
}

void CameraController::FollowTarget(float deltaTime) {
    if (!_target) {
        return;
    }
    platform::Transform* rig = transform();
    const glm::vec3 position = rig->position();
    const float k = std::clamp(deltaTime * _speedPosition, 0.0f, 1.0f);
    rig->SetPosition(position + (_target->position() - position) * k);
}

void CameraController::TurnToSign(float deltaTime) {
    platform::Transform* rig = transform();
    const glm::quat current = rig->rotation();
    const glm::vec3 euler = platform::Transform::ToEuler(current);
    glm::quat target = platform::Transform::FromEuler(
        glm::vec3(euler.x, static_cast<float>(_sign) * _angleY, euler.z));
    // The same rotation either way round; take the short way.
    if (glm::dot(current, target) < 0.0f) {
        target = -target;
    }
    const float k = std::clamp(deltaTime * _speedRotation, 0.0f, 1.0f);
    rig->SetRotation(glm::normalize(current * (1.0f - k) + target * k));
}

void CameraController::CountAutoReturn(float deltaTime) {
    if (!_isAutoZoomOut) {
        return;
    }
    _timer += deltaTime;
    if (_timer >= _duration) {
        _timer = 0.0f;
        _isAutoZoomOut = false;
        _target = _prevTarget;
        ZoomOut();
    }
}

}  // namespace bellhop::level
