#include "app/frontend/SceneRenderCollector.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/MeshRenderer.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::app {

namespace {

glm::vec4 ToVec4(const platform::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// A shadow this much wider than the footprint shows round a figure seen
// from above, as the demo lobby draws them.
constexpr float kShadowSpread = 1.6f;

}  // namespace

PrimitiveShape SceneRenderCollector::ToPrimitive(platform::MeshShape shape) {
    switch (shape) {
        case platform::MeshShape::Box:
            return PrimitiveShape::Box;
        case platform::MeshShape::Cylinder:
            return PrimitiveShape::Cylinder;
        case platform::MeshShape::Sphere:
            return PrimitiveShape::Sphere;
        case platform::MeshShape::Capsule:
            return PrimitiveShape::Capsule;
        case platform::MeshShape::Plane:
            return PrimitiveShape::Plane;
    }
    return PrimitiveShape::Box;
}

glm::mat4 SceneRenderCollector::MeshMatrix(const glm::mat4& objectToWorld, glm::vec3 offset,
                                           glm::vec3 size) {
    return glm::scale(glm::translate(objectToWorld, offset), size);
}

float SceneRenderCollector::BlobShadowRadius(const glm::mat4& meshMatrix,
                                             platform::MeshShape shape) {
    // Half the unit mesh's width across x and z (a capsule is half as wide
    // as the unit cube), stretched by the matrix.
    const float halfWidth = shape == platform::MeshShape::Capsule ? 0.25f : 0.5f;
    const float across =
        std::max(glm::length(glm::vec3(meshMatrix[0])), glm::length(glm::vec3(meshMatrix[2])));
    return halfWidth * across * kShadowSpread;
}

void SceneRenderCollector::AddMesh(const platform::MeshRenderer& mesh,
                                   const glm::mat4& objectToWorld, RenderList& list) {
    RenderItem& item = list.Emplace();
    item.Shape = ToPrimitive(mesh.shape());
    item.World = MeshMatrix(objectToWorld, mesh.offset(), mesh.size());
    item.Colour = ToVec4(mesh.color());
    if (mesh.castsShadow()) {
        item.CastsBlobShadow = true;
        item.BlobShadowRadius = BlobShadowRadius(item.World, mesh.shape());
    }
}

void SceneRenderCollector::AddParticles(const platform::ParticleBurst& burst, RenderList& list) {
    for (const platform::Particle& particle : burst.particles()) {
        if (particle.color.a <= 0.0f || particle.size <= 0.0f) {
            continue;
        }
        RenderItem& item = list.Emplace();
        item.Shape = PrimitiveShape::Box;
        item.World = glm::scale(glm::translate(glm::mat4(1.0f), particle.position),
                                glm::vec3(particle.size));
        item.Colour = ToVec4(particle.color);
    }
}

void SceneRenderCollector::Collect(const platform::World& world, RenderList& list) const {
    list.Clear();
    const glm::mat4 identity(1.0f);
    for (const auto& scene : world.scenes()) {
        if (!scene->isLive()) {
            continue;
        }
        for (const auto& root : scene->roots()) {
            Visit(*root, identity, list);
        }
    }
}

void SceneRenderCollector::Visit(const platform::GameObject& object, const glm::mat4& parentToWorld,
                                 RenderList& list) const {
    if (!object.activeInHierarchy() || object.isDestroyed()) {
        return;
    }
    const glm::mat4 toWorld = parentToWorld * object.transform()->localMatrix();
    for (const auto& component : object.components()) {
        const platform::Component* c = component.get();
        if (!c->enabled() || c->isDestroyed()) {
            continue;
        }
        if (const auto* mesh = dynamic_cast<const platform::MeshRenderer*>(c)) {
            AddMesh(*mesh, toWorld, list);
        } else if (const auto* burst = dynamic_cast<const platform::ParticleBurst*>(c)) {
            AddParticles(*burst, list);
        }
    }
    for (const auto& child : object.children()) {
        Visit(*child, toWorld, list);
    }
}

}  // namespace bellhop::app
