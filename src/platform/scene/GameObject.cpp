/*
 * Keeps the tree of scene objects: who owns whom, what is active, and when component hooks run.
 * Parents own their children and objects own their components through unique_ptr, so moving a node
 * means detaching it and handing its ownership on. Activity is cached in _activeInHierarchy and
 * pushed down by RefreshActive. Hooks run for objects in a live scene; a subtree that arrives from
 * outside first gets its flags settled and is then woken from the top down.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/BellhopError.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {

namespace {

// Moves the element at from to index to (clamped; -1 is the end) keeping
// the order of the others.
template <typename T>
void MoveElement(std::vector<T>& items, size_t from, int to) {
    // The list must not be empty, or size() - 1 wraps around.
    size_t last = items.size() - 1;
    size_t target = to < 0 ? last : std::min(static_cast<size_t>(to), last);
    // Moving index 0 to 2 in a, b, c, d rotates the first three and gives b, c, a, d; moving 3 to
    // 1 gives a, d, b, c.
    if (from < target) {
        std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + target + 1);
    } else if (from > target) {
        std::rotate(items.begin() + target, items.begin() + from, items.begin() + from + 1);
    }
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::isLive() const {
    return _scene && _scene->isLive();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // If this object's state stays the same, so does that of its descendants, and the walk can
    // stop here.
    if (now == _activeInHierarchy) {
        return;
    }
    // Stored before the hooks run, because Component::RefreshEnabled reads it back through
    // activeInHierarchy.
    _activeInHierarchy = now;
    NoteStructureChange();
    if (isLive()) {
        // By index: a hook may add components or children.
        for (size_t i = 0; i < _components.size(); ++i) {
            // Passes the member, not the local copy: a hook may have switched this object again,
            // and the remaining components must then follow the newer state.
            _components[i]->RefreshEnabled(_activeInHierarchy);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshActive(_activeInHierarchy);
    }
}

void GameObject::WakeRecursive() {
    if (!_activeInHierarchy || !isLive()) {
        return;
    }
    for (size_t i = 0; i < _components.size(); ++i) {
        // Harmless for a component that is already awake and enabled, as its own flags stop the
        // hooks from repeating.
        _components[i]->RefreshEnabled(true);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->WakeRecursive();
    }
}

// Changes the scene pointers alone and runs no hooks; AddChild relies on that when it takes a
// subtree out of its scene for a moment.
void GameObject::SetSceneRecursive(Scene* scene) {
    NoteStructureChange();
    _scene = scene;
    for (auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

int GameObject::GetSiblingIndex() const {
    if (_parent) {
        const auto& siblings = _parent->_children;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == this) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    return _scene ? _scene->RootIndex(this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
    NoteStructureChange();
    if (_parent) {
        MoveElement(_parent->_children, static_cast<size_t>(GetSiblingIndex()), index);
    } else if (_scene) {
        _scene->MoveRoot(this, index);
    }
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
    if (!child) {
        throw BellhopError("GameObject::AddChild: no object given (parent " + Path() + ")");
    }
    GameObject* raw = child.get();
    // Must be read before SetSceneRecursive below replaces the scene that isLive looks at.
    bool wasLive = raw->isLive();
    NoteStructureChange();
    raw->_parent = this;
    if (index < 0 || static_cast<size_t>(index) >= _children.size()) {
        _children.push_back(std::move(child));
    } else {
        _children.insert(_children.begin() + index, std::move(child));
    }
    raw->SetSceneRecursive(_scene);
    // An object moved out of another live parent still carries its scene, so its components are
    // already awake and need hooks only where activity changes.
    if (wasLive) {
        raw->RefreshActive(_activeInHierarchy);
    } else {
        // A subtree arriving from outside: settle activity quietly, then
        // wake it in hierarchy order.
        Scene* scene = raw->_scene;
        // With no scene isLive is false, so RefreshActive sets the flags without calling hooks.
        // WakeRecursive then runs them once the scene is back, and does nothing if that scene is
        // not live.
        raw->SetSceneRecursive(nullptr);
        raw->RefreshActive(_activeInHierarchy);
        raw->SetSceneRecursive(scene);
        raw->WakeRecursive();
    }
    return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

// Hands ownership to the caller, or returns null when the object is not a direct child. The scene
// pointer and activity flags stay as they were, which lets AddChild recognise a move within a live
// scene.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    if (it == _children.end()) {
        return nullptr;
    }
    NoteStructureChange();
    // Ownership is taken out first, so that erase removes an empty slot instead of deleting the
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // A null parent counts as no change only for an object that is already a scene root; a
    // detached one goes on to the exception below.
    if (parent == _parent && (parent || _scene)) {
        return;
    }
    // Walks up from the new parent, so it also catches an object being made its own parent. It
    // runs before anything is detached, so the exception leaves the tree intact.
    for (GameObject* node = parent; node; node = node->_parent) {
        if (node == this) {
            throw BellhopError("GameObject::SetParent: " + Path() +
                               " cannot become a child of its own descendant " + parent->Path());
        }
    }
    // Read while the old parent still applies; the values are put back once the object hangs in
    // its new place.
    glm::vec3 worldPosition = _transform.position();
    glm::quat worldRotation = _transform.rotation();
    glm::vec3 worldScale = _transform.lossyScale();

    std::unique_ptr<GameObject> self;
    if (_parent) {
        self = _parent->DetachChild(this);
    } else if (_scene) {
        self = _scene->DetachRoot(this);
    }
    // Without a parent or scene, the owning pointer is held elsewhere and cannot be taken from
    // here.
    if (!self) {
        throw BellhopError("GameObject::SetParent: " + _name +
                           " is detached; its owner must add it to a parent or scene");
    }
    Scene* scene = _scene;
    if (parent) {
        parent->AddChild(std::move(self));
    } else {
        scene->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        glm::vec3 parentScale = parent ? parent->transform()->lossyScale() : glm::vec3(1.0f);
        // Local scale is the world scale divided by the parent's: world 2 under a parent of 4
        // becomes 0.5.
        _transform.SetLocalScale(worldScale / parentScale);
    }
}

// Follows names separated by slashes, starting among this object's children. Empty parts are
// skipped, so "a//b" equals "a/b", and an empty path returns this object. Among siblings of the
// same name the first one wins, with no second try if the rest of the path fails below it.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (const auto& child : node->_children) {
            if (child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) {
        throw BellhopError("GameObject::AddComponent: no component given (object " + Path() + ")");
    }
    Component* raw = component.get();
    // Set before RefreshEnabled, which uses the pointer unchecked. On a live, active object Awake
    // and OnEnable can therefore run before AddComponent returns.
    raw->_gameObject = this;
    NoteStructureChange();
    _components.push_back(std::move(component));
    if (isLive()) {
        raw->RefreshEnabled(_activeInHierarchy);
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->_destroyed) {
        return;
    }
    if (object->_scene) {
        // The world carries out the destruction, so the object may still be in the tree when this
        // returns.
        object->_scene->world().ScheduleDestroy(object);
    } else {
        // Detached objects belong to whoever holds them: mark them only.
        object->DestroyNow();
    }
}

void GameObject::Destroy(Component* component) {
    if (!component || component->_destroyed) {
        return;
    }
    GameObject* owner = component->_gameObject;
    if (owner && owner->_scene) {
        owner->_scene->world().ScheduleDestroy(component);
    } else {
        // With no scene to schedule it, the component is only flagged: no hooks run, and it stays
        // in its owner's list.
        component->_destroyed = true;
        NoteStructureChange();
    }
}

void GameObject::DestroyNow() {
    // Mark the whole subtree first, so hooks that destroy their neighbours
    // find them already on the way out.
    struct Marker {
        static void Mark(GameObject& node) {
            node._destroyed = true;
            for (auto& child : node._children) {
                Mark(*child);
            }
        }
        // Parents go before their children. The loops use indices because a hook may add
        // components or children, which would invalidate iterators.
        static void RunHooks(GameObject& node) {
            for (size_t i = 0; i < node._components.size(); ++i) {
                node._components[i]->RunDestroy();
                // Once set, this keeps RefreshEnabled from waking or enabling the component again.
                node._components[i]->_destroyed = true;
            }
            for (size_t i = 0; i < node._children.size(); ++i) {
                RunHooks(*node._children[i]);
            }
        }
    };
    NoteStructureChange();
    // Marks objects alone; components are marked one by one after their own hooks. Nothing is
    // freed here, as that is left to the owner of the subtree.
    Marker::Mark(*this);
    Marker::RunHooks(*this);
}

}  // namespace bellhop::platform
