#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bellhop::platform {

class Component;
class GameObject;
class Scene;

// Owns the open scenes and drives the frame: fixed steps, starts, per-frame
// and late-frame hooks, then the end-of-frame work (deferred destruction and
// queued actions). One world per running game.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Adds a new, not yet live scene. The world owns it.
    Scene* CreateScene(std::string name, int buildIndex = -1);
    // Destroys a scene and everything in it now (callers do this at the end
    // of a frame; see QueueEndOfFrame).
    void DestroyScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    // The always-live scene for objects that survive scene loads.
    Scene* persistentScene() const { return _persistent; }
    void DontDestroyOnLoad(GameObject* root);

    // One frame of deltaTime seconds.
    void Frame(float deltaTime);
    // Tells every active, enabled component of the live scenes that the
    // game window gained or lost focus. Called between frames.
    void ApplicationFocus(bool hasFocus);
    // Runs whatever destruction and queued work is due (also the last step
    // of Frame).
    void EndOfFrame();
    // Work to run at the end of the current frame, after the late hooks.
    void QueueEndOfFrame(std::function<void()> action);
    // Work to run at the end of the next frame (work that must wait a frame,
    // such as finishing a scene unload).
    void QueueEndOfNextFrame(std::function<void()> action);

    void ScheduleDestroy(GameObject* object);
    void ScheduleDestroy(Component* component);

    float fixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }

private:
    enum class Hook { Fixed, Update, Late, FocusGained, FocusLost };
    void RunHook(Hook hook);
    static void ReportHookError(const Component& component, const std::exception& error);
    // Rebuilds the hook lists when the scenes' structure has changed since
    // they were built.
    void RefreshHookLists();
    void DropHookLists();

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _persistent = nullptr;
    std::vector<GameObject*> _pendingObjects;
    std::vector<Component*> _pendingComponents;
    std::vector<std::function<void()>> _endOfFrame;
    std::vector<std::function<void()>> _runningEndOfFrame;
    std::vector<std::function<void()>> _nextFrame;
    // The components of the live scenes in hierarchy order, as of the start
    // of the frame, split by the hooks their types override: a pass visits
    // only its own list. Rebuilt when the structure changes, not per frame.
    std::vector<Component*> _unstarted;
    std::vector<Component*> _fixedList;
    std::vector<Component*> _updateList;
    std::vector<Component*> _lateList;
    std::vector<Component*> _focusList;
    uint64_t _listsVersion = 0;
    bool _listsBuilt = false;
    float _fixedDeltaTime = 0.02f;
    float _fixedAccumulator = 0.0f;
};

}  // namespace bellhop::platform
