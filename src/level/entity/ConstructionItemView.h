#pragma once

#include <cstdint>
#include <vector>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class GameObject;
}  // namespace bellhop::platform

namespace bellhop::level {

// A construction piece (floor, wall, furniture) with one mesh object per
// look; at most one look shows at a time.
class ConstructionItemView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<ConstructionItemView>& t);

    const std::vector<platform::GameObject*>& Meshes() const { return _meshes; }

    void HideAllMeshes();
    // The look of a level: level 1 shows the first mesh, levels past the last
    // mesh keep the last one, level 0 and below show none.
    void MeshesVisibilityLvl(int32_t lvl);
    // Only the mesh at the index shows; an index outside the list hides all.
    void MeshesVisibilityIndex(int32_t visualIndex);

private:
    std::vector<platform::GameObject*> _meshes;
};

}  // namespace bellhop::level
