#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bellhop::platform {

class GameObject;
class World;

// A loaded scene: its root objects in order. A scene is built first and made
// live afterwards, so that loading wakes every component in hierarchy order
// once the whole tree exists.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex = -1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    World& world() const { return *_world; }
    bool isLive() const { return _live; }
    bool isLoaded() const { return _loaded; }
    void SetLoaded(bool loaded) { _loaded = loaded; }

    GameObject* CreateGameObject(std::string name);
    // Adds a detached object as the last root (or at index) and returns it.
    GameObject* AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }
    // An object by a path from the roots ("Reception/Desk/Spot0"), or nullptr.
    GameObject* Find(const std::string& path) const;

    // Wakes every object in hierarchy order; from then on objects added to
    // the scene wake as they arrive.
    void MakeLive();

private:
    friend class GameObject;
    friend class World;

    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    int RootIndex(const GameObject* root) const;
    void MoveRoot(GameObject* root, int index);

    World* _world;
    std::string _name;
    int _buildIndex;
    bool _live = false;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace bellhop::platform
