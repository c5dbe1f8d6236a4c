/*
 * Builds a detached copy of a prefab or a live object tree through ContentLoader, then passes it
 * to Place, which attaches it under the parent or, without one, to the active scene's roots.
 * Copying a component clones its whole object and finds the counterpart by its position among the
 * live components.
 */
#include "platform/content/Instantiate.h"

#include <memory>

#include "platform/BellhopError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

namespace {

GameObject* Place(std::unique_ptr<GameObject> object, Transform* parent, bool worldPositionStays) {
    Transform& transform = *object->transform();
    if (parent && worldPositionStays) {
        // Settled before attaching: wake-up hooks see the final transform.
        transform.SetLocalPosition(parent->InverseTransformPoint(transform.localPosition()));
        transform.SetLocalRotation(glm::inverse(parent->rotation()) * transform.localRotation());
        // The copy has no parent yet, so its local values stand for world values here, and the
        // parent's share is taken out of them. A scale of 2 under a parent scale of 4 becomes 0.5.
        transform.SetLocalScale(transform.localScale() / parent->lossyScale());
    }
    if (parent) {
        return parent->gameObject()->AddChild(std::move(object));
    }
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) {
        // The copy is already built at this point; object still owns it, so the throw destroys it.
        throw BellhopError("Instantiate: there is no active scene to put " + object->name() +
                           " in");
    }
    return scene->AddRoot(std::move(object));
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    return Place(ContentLoader::BuildPrefab(prefab), parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Place(ContentLoader::Clone(original), parent, worldPositionStays);
}

Component* InstantiateComponent(const Component& original, Transform* parent,
                                bool worldPositionStays) {
    const GameObject& object = *original.gameObject();
    // The writer skips destroyed components: count the live ones before it.
    size_t index = 0;
    for (const auto& component : object.components()) {
        if (component.get() == &original) {
            break;
        }
        // With components A (destroyed), B and C, C gets index 1, its place in the clone.
        index += component->isDestroyed() ? 0 : 1;
    }
    GameObject* clone = Instantiate(object, parent, worldPositionStays);
    return clone->components().at(index).get();
}

}  // namespace bellhop::platform
