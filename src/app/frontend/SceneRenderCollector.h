#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "app/render/PrimitiveShape.h"
#include "app/render/RenderList.h"
#include "platform/content/MeshShape.h"

namespace bellhop::platform {
class GameObject;
class MeshRenderer;
class ParticleBurst;
class Scene;
class World;
}  // namespace bellhop::platform

namespace bellhop::app {

// Turns what the live scenes show into the renderer's list: every enabled
// MeshRenderer on an active object, and the live particles of every enabled
// ParticleBurst (small cubes whose alpha fades, drawn as transparent items).
// World matrices are accumulated down the hierarchy, one multiply per object.
// The objects and their drawing components are found once per change of the
// scenes' structure (GameObject::StructureVersion), not every frame.
class SceneRenderCollector {
public:
    // Clears `list` and fills it. The list keeps its storage between frames.
    void Collect(const platform::World& world, RenderList& list);

    static PrimitiveShape ToPrimitive(platform::MeshShape shape);
    // The unit primitive's world matrix: the object's local-to-world, then
    // the mesh's offset (object space), then its size.
    static glm::mat4 MeshMatrix(const glm::mat4& objectToWorld, glm::vec3 offset, glm::vec3 size);
    // A blob shadow a little wider than the primitive's footprint on the floor.
    static float BlobShadowRadius(const glm::mat4& meshMatrix, platform::MeshShape shape);
    static void AddMesh(const platform::MeshRenderer& mesh, const glm::mat4& objectToWorld,
                        RenderList& list);
    static void AddParticles(const platform::ParticleBurst& burst, RenderList& list);

private:
    // The live scenes' active objects in drawing order (each before its
    // children), with the meshes and particle bursts on them.
    struct Node {
        const platform::GameObject* Object;
        int32_t Parent;  // index in _nodes, or -1 for a root
        uint32_t FirstDrawable;
        uint32_t DrawableCount;
    };
    struct Drawable {
        const platform::MeshRenderer* Mesh;  // one of the two is set
        const platform::ParticleBurst* Burst;
    };

    bool PlanIsCurrent(const platform::World& world) const;
    void BuildPlan(const platform::World& world);
    void PlanObject(const platform::GameObject& object, int32_t parent);

    std::vector<Node> _nodes;
    std::vector<Drawable> _drawables;
    std::vector<const platform::Scene*> _planScenes;
    const platform::World* _planWorld = nullptr;
    uint64_t _planVersion = 0;
    bool _planBuilt = false;
    // Per-frame scratch: each node's local-to-world, and whether it is shown.
    std::vector<glm::mat4> _toWorld;
    std::vector<uint8_t> _shown;
};

}  // namespace bellhop::app
