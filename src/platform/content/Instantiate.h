#pragma once

#include <type_traits>

#include "platform/scene/Component.h"

namespace bellhop::platform {

class GameObject;
class Prefab;
class Transform;

// A new copy of a prefab, or a clone of a live object tree, put under parent
// (or, without a parent, at the end of the active scene's roots). The whole
// copy is built and its references are set before it is attached, so its
// wake-up hooks run in hierarchy order with every field in place (if the
// parent is live). worldPositionStays: the copy's position, rotation and
// scale are taken as world values instead of values relative to parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// Clones keep references that point outside the original tree and point
// those inside it at the copies.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

Component* InstantiateComponent(const Component& original, Transform* parent,
                                bool worldPositionStays);

// Clones the component's object and returns the copy of the component.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
}

}  // namespace bellhop::platform
