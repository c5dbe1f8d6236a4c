/*
 * Turns the live scenes of a world into a flat RenderList: an item for each enabled mesh and for
 * each visible particle. The object trees are walked into a plan, an array of nodes with parents
 * ahead of their children plus one shared array of drawables, and Collect then runs through that
 * plan in a single loop. The plan is kept between calls and rebuilt when the world, the structure
 * version or the list of live scenes differs. Matrices, colours and enabled flags are read afresh
 * on each call, so changes to them need no rebuild.
 */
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
    // A value outside the listed shapes ends up here and is drawn as a box.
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
    // The lengths of columns 0 and 2 are the x and z stretch; the larger one lets the round shadow
    // cover the longer side. A box stretched 2 by 1 gets 0.5 * 2 * 1.6 = 1.6.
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
        // A positive radius set on the mesh is taken as it is, without the object's scale; zero or
        // less derives one from item.World, which must be filled in by now.
        item.BlobShadowRadius = mesh.shadowRadius() > 0.0f
                                    ? mesh.shadowRadius()
                                    : BlobShadowRadius(item.World, mesh.shape());
    }
}

void SceneRenderCollector::AddParticles(const platform::ParticleBurst& burst, RenderList& list) {
    for (const platform::Particle& particle : burst.particles()) {
        if (particle.color.a <= 0.0f || particle.size <= 0.0f) {
            continue;
        }
        RenderItem& item = list.Emplace();
        item.Shape = PrimitiveShape::Box;
        // The particle's position is used as a world position: the transform of the object that
        // owns the burst plays no part.
        item.World = glm::scale(glm::translate(glm::mat4(1.0f), particle.position),
                                glm::vec3(particle.size));
        item.Colour = ToVec4(particle.color);
    }
}

// Live scenes must match the plan in number and order. If the plan holds A and B and only A is
// still live, the loop passes but the final count, 1 against 2, rejects it.
bool SceneRenderCollector::PlanIsCurrent(const platform::World& world) const {
    if (!_planBuilt || _planWorld != &world ||
        _planVersion != platform::GameObject::StructureVersion()) {
        return false;
    }
    size_t live = 0;
    for (const auto& scene : world.scenes()) {
        if (scene->isLive()) {
            if (live >= _planScenes.size() || _planScenes[live] != scene.get()) {
                return false;
            }
            ++live;
        }
    }
    return live == _planScenes.size();
}

void SceneRenderCollector::BuildPlan(const platform::World& world) {
    _nodes.clear();
    _drawables.clear();
    _planScenes.clear();
    for (const auto& scene : world.scenes()) {
        if (!scene->isLive()) {
            continue;
        }
        _planScenes.push_back(scene.get());
        for (const auto& root : scene->roots()) {
            PlanObject(*root, -1);
        }
    }
    _planWorld = &world;
    _planVersion = platform::GameObject::StructureVersion();
    _planBuilt = true;
}

void SceneRenderCollector::PlanObject(const platform::GameObject& object, int32_t parent) {
    // Activity and destruction move the structure version, so what is hidden
    // now stays out of the plan until the next change.
    if (!object.activeInHierarchy() || object.isDestroyed()) {
        return;
    }
    // The node is stored before its children are visited, so a parent's index is always lower than
    // its children's. Objects with nothing to draw get a node too, since their children need its
    // matrix.
    const auto index = static_cast<int32_t>(_nodes.size());
    Node node{&object, parent, static_cast<uint32_t>(_drawables.size()), 0};
    for (const auto& component : object.components()) {
        const platform::Component* c = component.get();
        if (const auto* mesh = dynamic_cast<const platform::MeshRenderer*>(c)) {
            _drawables.push_back({mesh, nullptr});
        } else if (const auto* burst = dynamic_cast<const platform::ParticleBurst*>(c)) {
            _drawables.push_back({nullptr, burst});
        }
    }
    // The object's drawables sit side by side because children are planned later. Starting at 3
    // and adding two gives a count of 2, read back as entries 3 and 4.
    node.DrawableCount = static_cast<uint32_t>(_drawables.size()) - node.FirstDrawable;
    _nodes.push_back(node);
    for (const auto& child : object.children()) {
        PlanObject(*child, index);
    }
}

void SceneRenderCollector::Collect(const platform::World& world, RenderList& list) {
    list.Clear();
    if (!PlanIsCurrent(world)) {
        BuildPlan(world);
    }
    _toWorld.resize(_nodes.size());
    _shown.resize(_nodes.size());
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        const platform::GameObject& object = *node.Object;
        // The parent's entry was already updated in this pass. A hidden node hides its whole
        // subtree, so the old matrix left in its _toWorld slot is not read.
        _shown[i] = (node.Parent < 0 || _shown[static_cast<size_t>(node.Parent)]) &&
                    object.activeInHierarchy() && !object.isDestroyed();
        if (!_shown[i]) {
            continue;
        }
        const glm::mat4& local = object.transform()->localMatrix();
        _toWorld[i] = node.Parent < 0 ? local : _toWorld[static_cast<size_t>(node.Parent)] * local;
        for (uint32_t d = node.FirstDrawable; d < node.FirstDrawable + node.DrawableCount; ++d) {
            const Drawable& drawable = _drawables[d];
            if (drawable.Mesh != nullptr) {
                // Disabled components stay in the plan, so the flag has to be tested here.
                if (drawable.Mesh->enabled() && !drawable.Mesh->isDestroyed()) {
                    AddMesh(*drawable.Mesh, _toWorld[i], list);
                }
            } else if (drawable.Burst->enabled() && !drawable.Burst->isDestroyed()) {
                AddParticles(*drawable.Burst, list);
            }
        }
    }
}

}  // namespace bellhop::app
