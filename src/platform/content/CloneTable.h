#pragma once

#include <unordered_map>
#include <vector>

namespace bellhop::platform {

class GameObject;
class ResourceEntry;

// What a clone passes from the writer to the reader besides the JSON: object
// references are numbered (inside the cloned tree: preorder index; outside:
// an index into `outside`, kept as they are), and resources are passed by
// pointer, so the clone shares them with the original.
struct CloneTable {
    struct Resource {
        const void* pointer = nullptr;
        ResourceEntry* entry = nullptr;
    };

    std::unordered_map<const GameObject*, int> inside;
    std::vector<GameObject*> outside;
    std::vector<Resource> resources;
    // Filled while the clone is built, in the same preorder as `inside`.
    std::vector<GameObject*> clones;
};

}  // namespace bellhop::platform
