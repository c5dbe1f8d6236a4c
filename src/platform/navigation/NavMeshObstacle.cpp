/*
 * Puts one solid box into the navigation geometry and tells NavMeshBuilder when it comes or goes.
 * AddTo checks the local size and centre together with the world matrix before it passes them on,
 * so a rejected box throws ContentError and leaves the geometry as it was.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/BellhopError.h"
#include "platform/content/TypeBuilder.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/scene/GameObject.h"

namespace bellhop::platform {

void NavMeshObstacle::Describe(TypeBuilder<NavMeshObstacle>& t) {
    t.Field("_size", &NavMeshObstacle::_size);
    t.Field("_center", &NavMeshObstacle::_center);
}

void NavMeshObstacle::AddTo(NavMeshGeometry& geometry) const {
    const glm::mat4 world = transform()->localToWorldMatrix();
    if (auto problem = NavMeshGeometry::BoxProblem(world, _center, _size)) {
        throw ContentError("NavMeshObstacle on '" + gameObject()->Path() + "': " + *problem);
    }
    geometry.AddObstacleBox(world, _center, _size);
}

void NavMeshObstacle::OnEnable() {
    NavMeshBuilder::PieceChanged(*this, true);
}

void NavMeshObstacle::OnDisable() {
    NavMeshBuilder::PieceChanged(*this, false);
}

}  // namespace bellhop::platform
