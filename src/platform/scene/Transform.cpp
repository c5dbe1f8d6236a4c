/*
 * Turns local position, rotation and scale into world values and back by walking up the parent
 * chain, which is read from the owning GameObject. World results are computed on each query, so
 * moving a parent needs no notice to its children. Only the local matrix and its inverse are
 * cached, with bits in _matrices telling which are current. Any change to a local value must
 * therefore clear those bits.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/scene/GameObject.h"

namespace bellhop::platform {

namespace {

float NormalizeDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below, while 725 becomes
    // 5.
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) {
        result += 360.0f;
    }
    // Rounding can leave 360 itself; angles read back in [0, 360).
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

// The angles describe the same rotation but may differ from those once set: x is extracted between
// -90 and 90, so (100, 0, 0) reads back as about (80, 180, 180).
glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    float y = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
            NormalizeDegrees(glm::degrees(z))};
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Unit length keeps rounding errors from building up over repeated products, and mat4_cast
    // needs it to give a pure rotation.
    _localRotation = glm::normalize(rotation);
    _matrices = kNoMatrix;
}

const glm::mat4& Transform::CachedLocalMatrix() const {
    if (!(_matrices & kLocalMatrix)) {
        // Builds translation * rotation * scale, so a point is scaled first, then rotated, then
        // moved.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
        m *= glm::mat4_cast(_localRotation);
        _localMatrix = glm::scale(m, _localScale);
        _matrices |= kLocalMatrix;
    }
    return _localMatrix;
}

const glm::mat4& Transform::CachedInverseLocal() const {
    if (!(_matrices & kInverseLocal)) {
        _inverseLocal = glm::inverse(CachedLocalMatrix());
        _matrices |= kInverseLocal;
    }
    return _inverseLocal;
}

glm::mat4 Transform::localMatrix() const {
    return CachedLocalMatrix();
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * CachedLocalMatrix() : CachedLocalMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Under a parent the inverse is worked out each time, as an ancestor may have moved without
    // touching this cache. A scale of zero on any axis leaves no inverse.
    return parent() ? glm::inverse(localToWorldMatrix()) : CachedInverseLocal();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* p = parent();
    // The local position is measured in the parent's space: under an unrotated parent at x 10 with
    // scale 2, world x 12 is stored as 1.
    _localPosition = p ? p->InverseTransformPoint(position) : position;
    _matrices = kNoMatrix;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* p = parent();
    // Cancels the parent's rotation first: with the parent turned 90 degrees about y, a wanted 120
    // about y is stored as 30.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

void Transform::LookAt(const glm::vec3& target) {
    glm::vec3 direction = target - position();
    // Compares the squared length, so a target closer than about 1e-6 gives no usable direction
    // and the rotation stays as it was.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    direction = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    // Within about 0.8 degrees of vertical, the cross product with the y axis nearly vanishes, so
    // z serves as the up hint instead.
    if (std::abs(glm::dot(direction, up)) > 0.9999f) {
        up = glm::vec3(0, 0, 1);
    }
    // Left-handed look-at keeps the local +z axis as forward.
    SetRotation(glm::quatLookAtLH(direction, up));
}

Transform* Transform::parent() const {
    // A null result marks a root and ends the recursive walks above.
    GameObject* p = _gameObject->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _gameObject->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return _gameObject->childCount();
}

Transform* Transform::GetChild(int index) const {
    // GameObject::GetChild checks the range, so a bad index throws std::out_of_range rather than
    // returning null.
    return _gameObject->GetChild(index)->transform();
}

int Transform::GetSiblingIndex() const {
    return _gameObject->GetSiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    _gameObject->SetSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    _gameObject->SetSiblingIndex(-1);
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = _gameObject->Find(path);
    return found ? found->transform() : nullptr;
}

}  // namespace bellhop::platform
