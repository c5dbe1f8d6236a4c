#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class NavMeshGeometry;

// Marks a floor piece as walkable: a box of `size` around `center`, both in
// the object's own space, whose upward face is walked on. A size with height
// 0 is a plane. It counts while its object is active and the component
// enabled. A street piece (`_street`) is walked only by the agents that walk
// the streets: guests come along it from out of view, where the player and
// the staff never go.
class NavMeshSurface : public Component {
public:
    static void Describe(TypeBuilder<NavMeshSurface>& t);

    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    bool street() const { return _street; }
    void SetStreet(bool street) { _street = street; }

    // Adds the box, placed by the object's world transform. Throws
    // ContentError naming the object when the size is negative.
    void AddTo(NavMeshGeometry& geometry) const;

protected:
    // Coming and going later rebuilds the navigation mesh around the piece.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _size{1.0f, 0.0f, 1.0f};
    glm::vec3 _center{0.0f};
    bool _street = false;
};

}  // namespace bellhop::platform
