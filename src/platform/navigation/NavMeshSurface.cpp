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
}

void NavMeshSurface::AddTo(NavMeshGeometry& geometry) const {
    if (_size.x < 0.0f || _size.y < 0.0f || _size.z < 0.0f) {
        throw ContentError("NavMeshSurface on '" + gameObject()->Path() +
                           "': size must not be negative");
    }
    geometry.AddWalkableBox(transform()->localToWorldMatrix(), _center, _size);
}

void NavMeshSurface::OnEnable() {
    NavMeshBuilder::PieceChanged(*this, true);
}

void NavMeshSurface::OnDisable() {
    NavMeshBuilder::PieceChanged(*this, false);
}

}  // namespace bellhop::platform
