#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

class Scene;

// A node of the scene graph: a name, an active flag, a transform, ordered
// children and components. An object owns its children and its components; a
// scene owns its root objects. Destruction is deferred to the end of the
// frame (Destroy), so an object stays valid while its own code runs.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Activating or deactivating runs OnEnable / OnDisable (and Awake the
    // first time) on the components whose activity in the hierarchy changes.
    void SetActive(bool active);

    // The scene the object lives in; nullptr while it is detached.
    Scene* scene() const { return _scene; }
    // A live object belongs to a scene that has finished loading: its
    // components have been woken and take part in frames.
    bool isLive() const;
    bool isDestroyed() const { return _destroyed; }

    // Hierarchy.
    GameObject* parent() const { return _parent; }
    int childCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const { return _children.at(static_cast<size_t>(index)).get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Adds a detached object as the last child (or at index) and returns it.
    GameObject* AddChild(std::unique_ptr<GameObject> child, int index = -1);
    // Creates an empty child object.
    GameObject* CreateChild(std::string name);
    // Moves this object under another parent (nullptr: a root of its scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A descendant by a path of child names ("Desk/Spot0"); "" is this object.
    GameObject* Find(std::string_view path) const;
    // Child names from the scene root down to this object ("Reception/Desk").
    std::string Path() const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = MakeComponent<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyed) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyed) {
                out.push_back(typed);
            }
        }
    }
    // Depth-first in hierarchy order, this object first. Inactive objects are
    // skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        GetComponents(out);
        for (const auto& child : _children) {
            child->CollectInChildren(out, includeInactive);
        }
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* node = this; node; node = node->_parent) {
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Counts changes to any scene's structure: objects added, moved, removed,
    // activated or deactivated, components added, enabled, disabled or
    // destroyed. Whoever keeps lists of scene objects (the world's hook
    // lists, a canvas's layout) rebuilds them when the count has moved.
    static uint64_t StructureVersion() { return structureVersion; }
    static void NoteStructureChange() { ++structureVersion; }

    // Schedules the object (and its children) for destruction at the end of
    // the frame; a detached object is destroyed at once.
    static void Destroy(GameObject* object);
    // Schedules one component for removal at the end of the frame.
    static void Destroy(Component* component);

private:
    friend class Scene;
    friend class World;
    friend class Component;

    // Takes the child out of the hierarchy, returning ownership.
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void SetSceneRecursive(Scene* scene);
    // Recomputes activity in the hierarchy and runs the component hooks.
    void RefreshActive(bool parentActive);
    // Wakes the components of a freshly live subtree in hierarchy order.
    void WakeRecursive();
    void DestroyNow();

    static inline uint64_t structureVersion = 0;

    std::string _name;
    Transform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace bellhop::platform
