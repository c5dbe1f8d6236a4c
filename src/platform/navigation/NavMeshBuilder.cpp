/*
 * Gathers the enabled surface and obstacle pieces under a scene's roots into one geometry, builds
 * a navigation mesh from it and makes that mesh active. Later piece changes arrive through the
 * static PieceChanged calls, which go through a shared list of builders; the builder in the
 * piece's scene marks the touched area and flags its geometry as stale. The per-frame update then
 * collects the geometry once more if needed and rebuilds queued tiles from it. A failed full build
 * throws, while a failed tile rebuild is logged and the existing mesh stays in use.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/LogSink.h"
#include "platform/content/TypeBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bellhop::platform {

namespace {

// The builders of the live scenes, which pieces report their changes to.
std::vector<NavMeshBuilder*>& LiveBuilders() {
    // Created on first use, so it exists whenever the first builder or piece reaches for it. The
    // pointers are non-owning; OnDestroy takes each one out.
    static std::vector<NavMeshBuilder*> builders;
    return builders;
}

}  // namespace

void NavMeshSettings::Describe(TypeBuilder<NavMeshSettings>& t) {
    t.Field("cellSize", &NavMeshSettings::cellSize);
    t.Field("cellHeight", &NavMeshSettings::cellHeight);
    t.Field("agentHeight", &NavMeshSettings::agentHeight);
    t.Field("agentRadius", &NavMeshSettings::agentRadius);
    t.Field("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    t.Field("agentMaxSlopeDegrees", &NavMeshSettings::agentMaxSlopeDegrees);
}

void NavMeshBuilder::Describe(TypeBuilder<NavMeshBuilder>& t) {
    t.Field("_settings", &NavMeshBuilder::_settings);
}

// With a non-null `pieces`, also records which components contributed, so a later change report
// can be told from one already counted.
NavMeshGeometry NavMeshBuilder::CollectPieces(std::span<GameObject* const> roots,
                                              std::unordered_set<const Component*>* pieces) {
    NavMeshGeometry geometry;
    std::vector<NavMeshSurface*> surfaces;
    std::vector<NavMeshObstacle*> obstacles;
    for (GameObject* root : roots) {
        root->CollectInChildren(surfaces, false);
        root->CollectInChildren(obstacles, false);
    }
    auto take = [&](const auto* piece) {
        // Being on an active object is not enough: a piece switched off by its own flag adds
        // nothing and is not recorded.
        if (piece->enabled()) {
            piece->AddTo(geometry);
            if (pieces) {
                pieces->insert(piece);
            }
        }
    };
    std::for_each(surfaces.begin(), surfaces.end(), take);
    std::for_each(obstacles.begin(), obstacles.end(), take);
    return geometry;
}

NavMeshGeometry NavMeshBuilder::Collect(std::span<GameObject* const> roots) {
    return CollectPieces(roots, nullptr);
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(std::span<GameObject* const> roots,
                                               const NavMeshSettings& settings,
                                               const std::string& where) {
    NavMeshGeometry geometry = Collect(roots);
    try {
        return std::make_unique<NavMesh>(geometry, settings);
    } catch (const ContentError&) {
        // Passed on as it is, so its message gets no second prefix; the handler below would
        // otherwise wrap it again.
        throw;
    } catch (const BellhopError& error) {
        throw ContentError(where.empty() ? std::string(error.what()) : where + ": " + error.what());
    }
}

void NavMeshBuilder::Awake() {
    // Registering comes after the build, so a builder whose build throws never enters the list.
    Rebuild();
    LiveBuilders().push_back(this);
}

// Everything is built into locals first. If collecting or building throws, the old mesh, its
// pieces and its geometry are all still in place.
void NavMeshBuilder::Rebuild() {
    Scene* scene = gameObject()->scene();
    if (scene == nullptr) {
        throw BellhopError("NavMeshBuilder on '" + gameObject()->Path() +
                           "': the object is not in a scene");
    }
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    std::unordered_set<const Component*> pieces;
    NavMeshGeometry geometry = CollectPieces(roots, &pieces);
    std::unique_ptr<NavMesh> mesh;
    try {
        mesh = std::make_unique<NavMesh>(geometry, _settings);
    } catch (const ContentError&) {
        throw;
    } catch (const BellhopError& error) {
        throw ContentError("scene '" + scene->name() + "', NavMeshBuilder on '" +
                           gameObject()->Path() + "': " + error.what());
    }
    // The old mesh stays until the new one is active: agents never see none.
    NavMesh::SetActive(mesh.get());
    _mesh = std::move(mesh);
    _pieces = std::move(pieces);
    _geometry = std::move(geometry);
    _geometryStale = false;
}

bool NavMeshBuilder::UpToDate() const {
    return _mesh == nullptr || _mesh->PendingTiles() == 0;
}

void NavMeshBuilder::Flush() {
    RebuildPending(_mesh ? _mesh->PendingTiles() : 0);
}

void NavMeshBuilder::Update() {
    RebuildPending(kTilesPerFrame);
}

void NavMeshBuilder::RebuildPending(std::size_t maxTiles) {
    // Also keeps an idle frame cheap: with nothing queued, the scene is not searched even if the
    // geometry is stale.
    if (_mesh == nullptr || _mesh->PendingTiles() == 0 || maxTiles == 0) {
        return;
    }
    Scene* scene = gameObject()->scene();
    try {
        // Several changes made before this point share one collection. The flag is cleared only
        // after collecting succeeds, so a throw leaves it set for the next call.
        if (_geometryStale && scene != nullptr) {
            std::vector<GameObject*> roots = scene->GetRootGameObjects();
            std::unordered_set<const Component*> pieces;
            _geometry = CollectPieces(roots, &pieces);
            _pieces = std::move(pieces);
            _geometryStale = false;
        }
        _mesh->RebuildPending(_geometry, maxTiles);
    } catch (const BellhopError& error) {
        // The tiles built before stay; figures walk on what there is.
        LogSink::Write(LogLevel::Error, "NavMeshBuilder on '" + gameObject()->Path() +
                                            "': rebuilding after a change failed: " + error.what());
    }
}

template <typename TPiece>
void NavMeshBuilder::OnPieceChanged(const TPiece& piece, bool enabled) {
    // Every live builder hears of every piece, so those of other scenes drop out here.
    if (_mesh == nullptr || piece.gameObject()->scene() != gameObject()->scene()) {
        return;
    }
    // The set is used for identity only; its pointers are compared, not followed.
    const bool counted = _pieces.count(&piece) > 0;
    if (counted == enabled) {
        // Already in the mesh as it is (pieces enabled as their scene wakes).
        return;
    }
    // The piece is added to an empty geometry just to get its own box. This works for a disabled
    // piece too, since the tiles it used to cover are the ones to rebuild.
    NavMeshGeometry alone;
    try {
        piece.AddTo(alone);
    } catch (const BellhopError& error) {
        LogSink::Write(LogLevel::Error, error.what());
        return;
    }
    glm::vec3 min(0.0f);
    glm::vec3 max(0.0f);
    // A piece without any geometry has no bounds and queues nothing, but it is still recorded
    // below.
    if (alone.Bounds(min, max)) {
        _mesh->MarkChanged(min, max);
    }
    if (enabled) {
        _pieces.insert(&piece);
    } else {
        _pieces.erase(&piece);
    }
    _geometryStale = true;
}

void NavMeshBuilder::PieceChanged(const NavMeshSurface& piece, bool enabled) {
    for (NavMeshBuilder* builder : LiveBuilders()) {
        builder->OnPieceChanged(piece, enabled);
    }
}

void NavMeshBuilder::PieceChanged(const NavMeshObstacle& piece, bool enabled) {
    for (NavMeshBuilder* builder : LiveBuilders()) {
        builder->OnPieceChanged(piece, enabled);
    }
}

void NavMeshBuilder::CheckContent(std::span<GameObject* const> sceneRoots) const {
    if (!sceneRoots.empty()) {
        // The mesh is thrown away at once; only the exception from a failed build matters here.
        Build(sceneRoots, _settings, "NavMeshBuilder on '" + gameObject()->Path() + "'");
    }
}

void NavMeshBuilder::OnDestroy() {
    // Must happen before the object goes, or the next PieceChanged would call through a dangling
    // pointer.
    std::erase(LiveBuilders(), this);
    _mesh.reset();
}

}  // namespace bellhop::platform
