/*
 * Hands a floor piece's box to the geometry of a navigation mesh and reports when the piece comes
 * or goes. AddTo reads the object's transform at each call, while OnEnable and OnDisable add no
 * geometry themselves and only notify NavMeshBuilder.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/BellhopError.h"
#include "platform/content/TypeBuilder.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/scene/GameObject.h"

namespace bellhop::platform {

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
    t.Field("_size", &NavMeshSurface::_size);
    t.Field("_center", &NavMeshSurface::_center);
    t.Field("_street", &NavMeshSurface::_street);
}

void NavMeshSurface::AddTo(NavMeshGeometry& geometry) const {
    const glm::mat4 world = transform()->localToWorldMatrix();
    // Checked before adding, so a bad box leaves the geometry unchanged. Field names in the
    // message match those registered in Describe.
    if (auto problem = NavMeshGeometry::BoxProblem(world, _center, _size)) {
        throw ContentError("NavMeshSurface on '" + gameObject()->Path() + "': " + *problem);
    }
    geometry.AddWalkableBox(
        world, _center, _size,
        _street ? NavMeshGeometry::Walkers::StreetWalkers : NavMeshGeometry::Walkers::Everyone);
}

void NavMeshSurface::OnEnable() {
    NavMeshBuilder::PieceChanged(*this, true);
}

void NavMeshSurface::OnDisable() {
    NavMeshBuilder::PieceChanged(*this, false);
}

}  // namespace bellhop::platform
