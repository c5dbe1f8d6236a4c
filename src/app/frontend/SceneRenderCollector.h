#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/render/PrimitiveShape.h"
#include "app/render/RenderList.h"
#include "platform/content/MeshShape.h"

namespace bellhop::platform {
class GameObject;
class MeshRenderer;
class ParticleBurst;
class World;
}  // namespace bellhop::platform

namespace bellhop::app {

// Turns what the live scenes show into the renderer's list: every enabled
// MeshRenderer on an active object, and the live particles of every enabled
// ParticleBurst (small cubes whose alpha fades, drawn as transparent items).
// World matrices are accumulated down the hierarchy, one multiply per object.
class SceneRenderCollector {
public:
    // Clears `list` and fills it. The list keeps its storage between frames.
    void Collect(const platform::World& world, RenderList& list) const;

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
    void Visit(const platform::GameObject& object, const glm::mat4& parentToWorld,
               RenderList& list) const;
};

}  // namespace bellhop::app
