#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/Object.h"

namespace bellhop::platform {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The object owns its components; the
// hooks below are called by the object and the world as the object is woken,
// enabled, updated and destroyed. Hooks run on the main thread only.
class Component : public Object {
public:
    // The per-frame hooks a component type overrides. The world visits a
    // component in a hook pass only when its type overrides that hook; a
    // component made without its type known (see MakeComponent) is visited
    // in every pass.
    enum Hook : uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kApplicationFocus = 8,
        kAllHooks = 15,
    };
    template <typename T>
    static constexpr uint8_t HooksOf();

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    uint8_t hooks() const { return _hooks; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    // Enabling or disabling runs OnEnable / OnDisable when the object is
    // active in the hierarchy of a live scene.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isStarted() const { return _started; }
    bool isAwake() const { return _awoken; }
    // Destroyed, or to be removed at the end of the frame.
    bool isDestroyed() const { return _destroyed; }

    // A short readable type name (demangled, without namespaces), for messages.
    std::string TypeName() const;

    // Loads what the component would load when it wakes, through the same
    // code, without waking it: the content validator calls this on every
    // component of the scenes and prefabs it builds. sceneRoots are the roots
    // of the scene being checked (empty for a prefab). Throws ContentError.
    virtual void CheckContent(std::span<GameObject* const> sceneRoots) const { (void)sceneRoots; }

protected:
    // Once, when the component first lives in an active object of a live scene.
    virtual void Awake() {}
    // Each time the component becomes enabled and active / stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the component's first frame.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // Once, when the component or its object is destroyed (only after Awake).
    virtual void OnDestroy() {}
    // The game window gained or lost the player's focus (between frames).
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class GameObject;
    friend class World;
    template <typename T, typename... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    void RunAwake();
    void RefreshEnabled(bool live);
    void RunStart();
    void RunDestroy();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _onEnableCalled = false;
    bool _started = false;
    bool _destroyed = false;
    uint8_t _hooks = kAllHooks;
};

// A hook is overridden when naming it through T finds a member other than
// Component's own. A hook that T (or a class between) makes private or
// protected cannot be named here at all, which only an override can do.
template <typename T>
constexpr uint8_t Component::HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Plain = void (Component::*)();
    using Focus = void (Component::*)(bool);
    uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; }) {
        hooks |= kFixedUpdate;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) {
        hooks |= kUpdate;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; }) {
        hooks |= kLateUpdate;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnApplicationFocus), Focus>; }) {
        hooks |= kApplicationFocus;
    }
    return hooks;
}

// Makes a component of type T that the world visits only in the hook passes
// T overrides. GameObject::AddComponent<T> and the content factories use it.
template <typename T, typename... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_hooks = Component::HooksOf<T>();
    return component;
}

}  // namespace bellhop::platform
