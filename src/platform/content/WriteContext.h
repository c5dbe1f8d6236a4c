#pragma once

#include <string>
#include <string_view>

#include "platform/BellhopError.h"
#include "platform/content/ContentLocation.h"

namespace bellhop::platform {

class ContentRegistry;
class GameObject;
class Scene;
struct CloneTable;

// State of one write of live objects to JSON. Saving names object
// references by path (from the saved root, or from the scene's roots) and
// resources by resource path; cloning numbers them through a CloneTable.
class WriteContext {
public:
    // Saves a tree as a prefab: references relative to root.
    WriteContext(const ContentRegistry& registry, const GameObject& root);
    // Saves a whole scene: references from the scene's roots.
    WriteContext(const ContentRegistry& registry, const Scene& scene);
    // Clones: everything goes through the table.
    WriteContext(const ContentRegistry& registry, CloneTable& table);

    const ContentRegistry& registry() const { return *_registry; }
    ContentLocation& location() { return _location; }

    const GameObject* root() const { return _root; }
    const Scene* scene() const { return _scene; }
    CloneTable* cloneTable() const { return _clone; }

    ContentError Error(std::string_view what) const { return ContentError(_location.Format(what)); }

private:
    const ContentRegistry* _registry;
    ContentLocation _location;
    const GameObject* _root = nullptr;
    const Scene* _scene = nullptr;
    CloneTable* _clone = nullptr;
};

}  // namespace bellhop::platform
