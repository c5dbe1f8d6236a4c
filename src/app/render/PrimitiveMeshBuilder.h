#pragma once

#include "app/render/MeshData.h"
#include "app/render/PrimitiveShape.h"

namespace bellhop::app {

// Generates the primitive meshes (see PrimitiveShape for their sizes).
// Curved shapes are faceted by `segments` around Y; round ends get
// segments / 4 rings per half sphere.
class PrimitiveMeshBuilder {
public:
    static constexpr int kDefaultSegments = 24;

    static MeshData Build(PrimitiveShape shape, int segments = kDefaultSegments);

    static MeshData Box();
    static MeshData Plane();
    static MeshData Cylinder(int segments);
    static MeshData Sphere(int segments);
    static MeshData Capsule(int segments);
};

}  // namespace bellhop::app
