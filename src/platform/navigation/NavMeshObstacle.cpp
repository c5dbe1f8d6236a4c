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
    if (_size.x < 0.0f || _size.y < 0.0f || _size.z < 0.0f) {
        throw ContentError("NavMeshObstacle on '" + gameObject()->Path() +
                           "': size must not be negative");
    }
    geometry.AddObstacleBox(transform()->localToWorldMatrix(), _center, _size);
}

void NavMeshObstacle::OnEnable() {
    NavMeshBuilder::PieceChanged(*this, true);
}

void NavMeshObstacle::OnDisable() {
    NavMeshBuilder::PieceChanged(*this, false);
}

}  // namespace bellhop::platform
