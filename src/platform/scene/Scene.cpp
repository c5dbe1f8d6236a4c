/*
 * Keeps the ordered list of root objects that a scene owns, and brings objects into the live
 * state. Roots enter through AddRoot, before or after MakeLive: that call wakes what is already
 * there, while AddRoot itself wakes later arrivals. DetachRoot hands ownership back out, and
 * MoveRoot only reorders. Each change to the list also raises the shared structure count, which
 * tells World to rebuild its hook lists.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"

namespace bellhop::platform {

Scene::Scene(World& world, std::string name, int buildIndex)
    : _world(&world), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string name) {
    return AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    if (!object) {
        throw BellhopError("Scene::AddRoot: no object given (scene " + _name + ")");
    }
    GameObject* raw = object.get();
    // Read before the object is relinked, because the two cases below need opposite orders. A live
    // object is already awake and only changes scene; any other has its activity settled first and
    // is woken last.
    bool wasLive = raw->isLive();
    GameObject::NoteStructureChange();
    raw->_parent = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= _roots.size()) {
        _roots.push_back(std::move(object));
    } else {
        _roots.insert(_roots.begin() + index, std::move(object));
    }
    if (wasLive) {
        raw->SetSceneRecursive(this);
        raw->RefreshActive(true);
    } else {
        raw->RefreshActive(true);
        raw->SetSceneRecursive(this);
        raw->WakeRecursive();
    }
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(_roots.size());
    for (const auto& root : _roots) {
        result.push_back(root.get());
    }
    return result;
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->name() == first) {
            if (slash == std::string::npos) {
                return root.get();
            }
            // For "Reception/Desk" the rest is "Desk". A miss moves on to the next root, since
            // several roots may share a name.
            if (GameObject* found = root->Find(std::string_view(path).substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Scene::MakeLive() {
    if (_live) {
        return;
    }
    _live = true;
    GameObject::NoteStructureChange();
    // Indexed, with the size read again each time, because component code run by waking may add
    // roots and reallocate the vector.
    for (size_t i = 0; i < _roots.size(); ++i) {
        _roots[i]->WakeRecursive();
    }
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(),
                           [root](const auto& owned) { return owned.get() == root; });
    if (it == _roots.end()) {
        return nullptr;
    }
    GameObject::NoteStructureChange();
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

int Scene::RootIndex(const GameObject* root) const {
    for (size_t i = 0; i < _roots.size(); ++i) {
        if (_roots[i].get() == root) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Scene::MoveRoot(GameObject* root, int index) {
    int from = RootIndex(root);
    if (from < 0) {
        return;
    }
    GameObject::NoteStructureChange();
    std::unique_ptr<GameObject> owned = std::move(_roots[static_cast<size_t>(from)]);
    _roots.erase(_roots.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D.
    size_t target = index < 0 ? _roots.size() : std::min(static_cast<size_t>(index), _roots.size());
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(target), std::move(owned));
}

}  // namespace bellhop::platform
