#include "platform/scene/World.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "platform/LogSink.h"
#include "platform/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bellhop::platform {

namespace {

void Collect(GameObject& node, std::vector<Component*>& out) {
    if (!node.activeInHierarchy() || node.isDestroyed()) {
        return;
    }
    for (const auto& component : node.components()) {
        out.push_back(component.get());
    }
    for (const auto& child : node.children()) {
        Collect(*child, out);
    }
}

}  // namespace

World::World() {
    _scenes.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad"));
    _persistent = _scenes.back().get();
    _persistent->MakeLive();
    _persistent->SetLoaded(true);
}

World::~World() {
    // Destroy scenes newest first, running the destroy hooks, so that
    // persistent services outlive the scenes that use them.
    while (!_scenes.empty()) {
        DestroyScene(_scenes.back().get());
    }
}

Scene* World::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    return _scenes.back().get();
}

void World::DestroyScene(Scene* scene) {
    auto owns = [scene](const auto& owned) { return owned.get() == scene; };
    if (std::none_of(_scenes.begin(), _scenes.end(), owns)) {
        return;
    }
    for (size_t i = 0; i < scene->_roots.size(); ++i) {
        scene->_roots[i]->DestroyNow();
    }
    // Pending destruction inside the scene is now moot.
    auto inScene = [scene](GameObject* object) { return object->scene() == scene; };
    std::erase_if(_pendingObjects, inScene);
    std::erase_if(_pendingComponents, [&](Component* c) { return inScene(c->gameObject()); });
    // A frame under way ends its hook passes here.
    DropHookLists();
    // Hooks may have opened scenes: look the scene up again before freeing it.
    auto it = std::find_if(_scenes.begin(), _scenes.end(), owns);
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (scene == _persistent) {
        _persistent = nullptr;
    }
}

void World::DontDestroyOnLoad(GameObject* root) {
    if (root && _persistent && root->scene() != _persistent) {
        root->SetParent(nullptr);
        std::unique_ptr<GameObject> owned = root->scene()->DetachRoot(root);
        if (owned) {
            _persistent->AddRoot(std::move(owned));
        }
    }
}

void World::QueueEndOfFrame(std::function<void()> action) {
    _endOfFrame.push_back(std::move(action));
}

void World::QueueEndOfNextFrame(std::function<void()> action) {
    _nextFrame.push_back(std::move(action));
}

void World::ScheduleDestroy(GameObject* object) {
    if (object->_destroyed) {
        return;
    }
    object->_destroyed = true;
    GameObject::NoteStructureChange();
    _pendingObjects.push_back(object);
}

void World::ScheduleDestroy(Component* component) {
    if (component->_destroyed) {
        return;
    }
    component->_destroyed = true;
    GameObject::NoteStructureChange();
    _pendingComponents.push_back(component);
}

void World::DropHookLists() {
    _unstarted.clear();
    _fixedList.clear();
    _updateList.clear();
    _lateList.clear();
    _focusList.clear();
    _listsBuilt = false;
}

void World::RefreshHookLists() {
    if (_listsBuilt && _listsVersion == GameObject::StructureVersion()) {
        return;
    }
    DropHookLists();
    std::vector<Component*> live;
    for (const auto& scene : _scenes) {
        if (!scene->isLive()) {
            continue;
        }
        for (const auto& root : scene->roots()) {
            Collect(*root, live);
        }
    }
    for (Component* component : live) {
        uint8_t hooks = component->hooks();
        if (!component->isStarted()) {
            _unstarted.push_back(component);
        }
        if (hooks & Component::kFixedUpdate) {
            _fixedList.push_back(component);
        }
        if (hooks & Component::kUpdate) {
            _updateList.push_back(component);
        }
        if (hooks & Component::kLateUpdate) {
            _lateList.push_back(component);
        }
        if (hooks & Component::kApplicationFocus) {
            _focusList.push_back(component);
        }
    }
    _listsVersion = GameObject::StructureVersion();
    _listsBuilt = true;
}

void World::RunHook(Hook hook) {
    std::vector<Component*>& list = hook == Hook::Fixed    ? _fixedList
                                    : hook == Hook::Update ? _updateList
                                    : hook == Hook::Late   ? _lateList
                                                           : _focusList;
    // By index over the lists as they were at the start of the frame: hooks
    // may add objects (they join next frame) or destroy them (freed only at
    // the end of the frame); a scene destroyed now empties the lists.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        // One failing component must not stop the frame of every other one:
        // the error is logged and the game goes on.
        try {
            switch (hook) {
                case Hook::Fixed:
                    component->FixedUpdate();
                    break;
                case Hook::Update:
                    component->Update();
                    break;
                case Hook::Late:
                    component->LateUpdate();
                    break;
                case Hook::FocusGained:
                case Hook::FocusLost:
                    component->OnApplicationFocus(hook == Hook::FocusGained);
                    break;
            }
        } catch (const std::exception& error) {
            ReportHookError(*component, error);
        }
    }
}

void World::ApplicationFocus(bool hasFocus) {
    RefreshHookLists();
    RunHook(hasFocus ? Hook::FocusGained : Hook::FocusLost);
}

void World::ReportHookError(const Component& component, const std::exception& error) {
    GameObject* object = component.gameObject();
    LogSink::Write(LogLevel::Exception, (object ? object->Path() : std::string("?")) + ": " +
                                            component.TypeName() + ": " + error.what());
}

void World::Frame(float deltaTime) {
    Time::BeginFrame(deltaTime);
    // What waited for this frame runs at its end, before this frame's own work.
    if (!_nextFrame.empty()) {
        _endOfFrame.insert(_endOfFrame.begin(), std::make_move_iterator(_nextFrame.begin()),
                           std::make_move_iterator(_nextFrame.end()));
        _nextFrame.clear();
    }
    RefreshHookLists();
    if (!_unstarted.empty()) {
        for (size_t i = 0; i < _unstarted.size(); ++i) {
            Component* component = _unstarted[i];
            if (component->isActiveAndEnabled() && !component->isStarted()) {
                try {
                    component->RunStart();
                } catch (const std::exception& error) {
                    ReportHookError(*component, error);
                }
            }
        }
        // Started components never start again; the others wait in order.
        std::erase_if(_unstarted, [](const Component* c) { return c->isStarted(); });
    }
    _fixedAccumulator += deltaTime;
    // At most a few fixed steps per frame, so a long stall does not snowball.
    for (int steps = 0; _fixedAccumulator >= _fixedDeltaTime && steps < 5; ++steps) {
        _fixedAccumulator -= _fixedDeltaTime;
        RunHook(Hook::Fixed);
    }
    if (_fixedAccumulator > _fixedDeltaTime) {
        _fixedAccumulator = 0.0f;
    }
    RunHook(Hook::Update);
    RunHook(Hook::Late);
    EndOfFrame();
}

void World::EndOfFrame() {
    while (!_pendingObjects.empty() || !_pendingComponents.empty() || !_endOfFrame.empty()) {
        std::vector<Component*> components;
        components.swap(_pendingComponents);
        for (Component* component : components) {
            GameObject* owner = component->gameObject();
            if (owner->isDestroyed()) {
                continue;  // goes with its object
            }
            component->RunDestroy();
            std::erase_if(owner->_components,
                          [component](const auto& owned) { return owned.get() == component; });
            // Lists of components found after the destroy was scheduled
            // still hold this one: a new count makes them look again.
            GameObject::NoteStructureChange();
        }

        std::vector<GameObject*> objects;
        objects.swap(_pendingObjects);
        std::unordered_set<GameObject*> pending(objects.begin(), objects.end());
        for (GameObject* object : objects) {
            object->DestroyNow();
        }
        // Free only the topmost of the pending objects: the rest go with them.
        // Nothing is freed before every ancestor check is done.
        std::vector<GameObject*> tops;
        for (GameObject* object : objects) {
            bool underPending = false;
            for (GameObject* node = object->parent(); node; node = node->parent()) {
                if (pending.count(node)) {
                    underPending = true;
                    break;
                }
            }
            if (!underPending) {
                tops.push_back(object);
            }
        }
        for (GameObject* object : tops) {
            if (GameObject* parent = object->parent()) {
                parent->DetachChild(object);
            } else if (Scene* scene = object->scene()) {
                scene->DetachRoot(object);
            }
        }

        _runningEndOfFrame.swap(_endOfFrame);
        size_t next = 0;
        try {
            while (next < _runningEndOfFrame.size()) {
                _runningEndOfFrame[next++]();
            }
        } catch (...) {
            // What ran (the failing action too) is done; the rest waits for
            // the next end of frame, ahead of anything queued since.
            _endOfFrame.insert(_endOfFrame.begin(),
                               std::make_move_iterator(_runningEndOfFrame.begin() +
                                                       static_cast<std::ptrdiff_t>(next)),
                               std::make_move_iterator(_runningEndOfFrame.end()));
            _runningEndOfFrame.clear();
            throw;
        }
        _runningEndOfFrame.clear();
    }
}

}  // namespace bellhop::platform
