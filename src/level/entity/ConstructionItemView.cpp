/*
 * Shows one mesh of a piece and hides the others; each public call ends in MeshesVisibilityIndex.
 */
#include "level/entity/ConstructionItemView.h"

#include <algorithm>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void ConstructionItemView::Describe(platform::TypeBuilder<ConstructionItemView>& t) {
    t.Field("_meshes", &ConstructionItemView::_meshes);
}

void ConstructionItemView::HideAllMeshes() {
    MeshesVisibilityIndex(-1);
}

void ConstructionItemView::MeshesVisibilityLvl(int32_t lvl) {
    const int32_t count = static_cast<int32_t>(_meshes.size());
    // With three meshes, level 2 gives index 1, level 7 gives 2 and level 0 gives -1, which
    // matches no mesh.
    MeshesVisibilityIndex(lvl <= 0 ? -1 : std::min(lvl, count) - 1);
}

void ConstructionItemView::MeshesVisibilityIndex(int32_t visualIndex) {
    for (size_t i = 0; i < _meshes.size(); ++i) {
        // An empty entry is skipped but keeps its index.
        if (_meshes[i]) {
            _meshes[i]->SetActive(static_cast<int32_t>(i) == visualIndex);
        }
    }
}

}  // namespace bellhop::level
