#pragma once

#include <memory>
#include <span>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class GameObject;

// Builds the navigation mesh of a scene from its NavMeshSurface and
// NavMeshObstacle components, and owns it.
//
// As a component (one per hotel scene) it builds the mesh from all of its
// scene's roots when the scene wakes and makes it NavMesh::Active(); the mesh
// goes, and stops being active, when the component is destroyed with its
// scene. Agents look the mesh up when they need it, so the order in which
// objects wake does not matter.
class NavMeshBuilder : public Component {
public:
    static void Describe(TypeBuilder<NavMeshBuilder>& t);

    // The geometry of every enabled surface and obstacle component under the
    // roots, inactive objects included: the whole floor plan, bought or not.
    static NavMeshGeometry Collect(std::span<GameObject* const> roots);
    // Collect, then build. Throws ContentError naming `where` (a scene or an
    // object) when the mesh cannot be built.
    static std::unique_ptr<NavMesh> Build(std::span<GameObject* const> roots,
                                          const NavMeshSettings& settings = {},
                                          const std::string& where = {});

    const NavMeshSettings& settings() const { return _settings; }
    void SetSettings(const NavMeshSettings& settings) { _settings = settings; }
    // The built mesh; nullptr before the scene wakes.
    const NavMesh* mesh() const { return _mesh.get(); }
    // Builds again from the scene's roots (after a layout change) and makes
    // the new mesh active.
    void Rebuild();

    // Builds the mesh the scene would get (a scene's builder only).
    void CheckContent(std::span<GameObject* const> sceneRoots) const override;

protected:
    void Awake() override { Rebuild(); }
    void OnDestroy() override;

private:
    NavMeshSettings _settings;
    std::unique_ptr<NavMesh> _mesh;
};

}  // namespace bellhop::platform
