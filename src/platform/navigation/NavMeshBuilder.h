#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class GameObject;

// Builds the navigation mesh of a scene from its NavMeshSurface and
// NavMeshObstacle components, owns it and keeps it up to date.
//
// As a component (one per hotel scene) it builds the mesh from all of its
// scene's roots when the scene wakes and makes it NavMesh::Active(); the mesh
// goes, and stops being active, when the component is destroyed with its
// scene. Agents look the mesh up when they need it, so the order in which
// objects wake does not matter.
//
// Only pieces on active objects count. When a piece of its scene is enabled
// or disabled later (its object switched on or off: a wall that gives way
// when an area is bought), the tiles around it are queued and rebuilt in the
// following frames, at most kTilesPerFrame a frame; the rest of the mesh stays
// as it is and figures keep walking on it.
class NavMeshBuilder : public Component {
public:
    // Tiles rebuilt in one frame after a change.
    static constexpr std::size_t kTilesPerFrame = 1;

    static void Describe(TypeBuilder<NavMeshBuilder>& t);

    // The geometry of every enabled surface and obstacle component on the
    // active objects under the roots.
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
    // Builds the whole mesh again from the scene's roots and makes the new
    // mesh active.
    void Rebuild();
    // Whether every change seen so far is in the mesh.
    bool UpToDate() const;
    // Rebuilds every queued tile now.
    void Flush();

    // Surfaces and obstacles call these as they are enabled and disabled:
    // the builder of their scene queues the tiles they cover.
    static void PieceChanged(const class NavMeshSurface& piece, bool enabled);
    static void PieceChanged(const class NavMeshObstacle& piece, bool enabled);

    // Builds the mesh the scene would get (a scene's builder only).
    void CheckContent(std::span<GameObject* const> sceneRoots) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static NavMeshGeometry CollectPieces(std::span<GameObject* const> roots,
                                         std::unordered_set<const Component*>* pieces);
    template <typename TPiece>
    void OnPieceChanged(const TPiece& piece, bool enabled);
    void RebuildPending(std::size_t maxTiles);

    NavMeshSettings _settings;
    std::unique_ptr<NavMesh> _mesh;
    // The pieces and the geometry the mesh was last built from; the geometry
    // is collected again before the first tile of a change is rebuilt.
    std::unordered_set<const Component*> _pieces;
    NavMeshGeometry _geometry;
    bool _geometryStale = false;
};

}  // namespace bellhop::platform
