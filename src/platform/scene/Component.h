#pragma once

#include <span>
#include <string>

#include "platform/Object.h"

namespace bellhop::platform {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The object owns its components; the
// hooks below are called by the object and the world as the object is woken,
// enabled, updated and destroyed. Hooks run on the main thread only.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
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
};

}  // namespace bellhop::platform
