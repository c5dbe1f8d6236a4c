#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace bellhop::platform {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent.
// Euler angles are in degrees and apply around z, then x, then y. The
// hierarchy itself (parent, ordered children) lives on the object; the
// transform offers the usual views of it.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        _localPosition = position;
        _matrices = kNoMatrix;
    }
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        _localScale = scale;
        _matrices = kNoMatrix;
    }
    glm::vec3 localEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    // Scale in the world, ignoring any shear from rotated parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Turns the transform so that forward points at the target (kept upright).
    void LookAt(const glm::vec3& target);

    // Hierarchy, delegated to the object.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names ("Desk/Spot0"), or nullptr.
    Transform* Find(std::string_view path) const;

    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    // The local matrix and its inverse are worked out when first asked for
    // after a change: world positions multiply the parents' local matrices
    // on every query, and parents rarely move.
    enum : uint8_t { kNoMatrix = 0, kLocalMatrix = 1, kInverseLocal = 2 };
    const glm::mat4& CachedLocalMatrix() const;
    const glm::mat4& CachedInverseLocal() const;

    GameObject* _gameObject;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable uint8_t _matrices = kNoMatrix;
    mutable glm::mat4 _localMatrix{1.0f};
    mutable glm::mat4 _inverseLocal{1.0f};
};

}  // namespace bellhop::platform
