#pragma once

#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/content/MeshShape.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// A coloured primitive drawn at its object: the renderer draws it and the
// navigation-mesh builder reads it. size scales the shape's unit mesh (box
// 1x1x1, sphere of diameter 1, cylinder of diameter 1 and height 1 along y,
// capsule of diameter 0.5 and height 1 along y, plane 1x1 in xz facing +y)
// before the object's own scale; offset moves it from the object's origin,
// in the object's space.
class MeshRenderer : public Component {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    MeshShape shape() const { return _shape; }
    void SetShape(MeshShape shape) { _shape = shape; }
    const Color& color() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    const glm::vec3& offset() const { return _offset; }
    void SetOffset(const glm::vec3& offset) { _offset = offset; }
    // Whether it drops a round blob shadow on the floor beneath it.
    bool castsShadow() const { return _castsShadow; }
    void SetCastsShadow(bool casts) { _castsShadow = casts; }
    // The shadow's radius in world units; 0 (the default) makes it a little
    // wider than the shape's footprint. A figure's one shadow, on its body,
    // is as wide as the whole figure.
    float shadowRadius() const { return _shadowRadius; }
    void SetShadowRadius(float radius) { _shadowRadius = radius; }

private:
    MeshShape _shape = MeshShape::Box;
    Color _color = Color::White();
    glm::vec3 _size{1.0f};
    glm::vec3 _offset{0.0f};
    bool _castsShadow = false;
    float _shadowRadius = 0.0f;
};

}  // namespace bellhop::platform
