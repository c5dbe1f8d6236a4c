#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class NavMeshGeometry;

// Marks a wall or a piece of furniture: a solid box of `size` around
// `center`, in the object's own space, that nobody walks through. It counts
// while its object is active and the component enabled.
class NavMeshObstacle : public Component {
public:
    static void Describe(TypeBuilder<NavMeshObstacle>& t);

    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }

    // Adds the box, placed by the object's world transform. Throws
    // ContentError naming the object when the size is negative.
    void AddTo(NavMeshGeometry& geometry) const;

protected:
    // Coming and going later rebuilds the navigation mesh around the piece.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _size{1.0f};
    glm::vec3 _center{0.0f};
};

}  // namespace bellhop::platform
