#include "platform/navigation/NavMeshBuilder.h"

#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/content/TypeBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bellhop::platform {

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

NavMeshGeometry NavMeshBuilder::Collect(std::span<GameObject* const> roots) {
    NavMeshGeometry geometry;
    std::vector<NavMeshSurface*> surfaces;
    std::vector<NavMeshObstacle*> obstacles;
    for (GameObject* root : roots) {
        root->CollectInChildren(surfaces, true);
        root->CollectInChildren(obstacles, true);
    }
    for (const NavMeshSurface* surface : surfaces) {
        if (surface->enabled()) {
            surface->AddTo(geometry);
        }
    }
    for (const NavMeshObstacle* obstacle : obstacles) {
        if (obstacle->enabled()) {
            obstacle->AddTo(geometry);
        }
    }
    return geometry;
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(std::span<GameObject* const> roots,
                                               const NavMeshSettings& settings,
                                               const std::string& where) {
    NavMeshGeometry geometry = Collect(roots);
    try {
        return std::make_unique<NavMesh>(geometry, settings);
    } catch (const ContentError&) {
        throw;
    } catch (const BellhopError& error) {
        throw ContentError(where.empty() ? std::string(error.what()) : where + ": " + error.what());
    }
}

void NavMeshBuilder::Rebuild() {
    Scene* scene = gameObject()->scene();
    if (scene == nullptr) {
        throw BellhopError("NavMeshBuilder on '" + gameObject()->Path() +
                           "': the object is not in a scene");
    }
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    std::unique_ptr<NavMesh> mesh =
        Build(roots, _settings,
              "scene '" + scene->name() + "', NavMeshBuilder on '" + gameObject()->Path() + "'");
    // The old mesh stays until the new one is active: agents never see none.
    NavMesh::SetActive(mesh.get());
    _mesh = std::move(mesh);
}

void NavMeshBuilder::CheckContent(std::span<GameObject* const> sceneRoots) const {
    if (!sceneRoots.empty()) {
        Build(sceneRoots, _settings, "NavMeshBuilder on '" + gameObject()->Path() + "'");
    }
}

void NavMeshBuilder::OnDestroy() {
    _mesh.reset();
}

}  // namespace bellhop::platform
