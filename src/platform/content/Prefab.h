#pragma once

#include <string>

#include "platform/content/ContentJson.h"
#include "platform/content/ResourceHandle.h"

namespace bellhop::platform {

// A prefab loaded by resource path ("prefabs/Room"): the parsed object tree
// that Instantiate builds copies from. Empty when the prefab does not exist.
class Prefab : public ResourceHandle {
public:
    Prefab() = default;
    explicit Prefab(ResourceEntry* entry) : ResourceHandle(entry) {}

    // The name of the prefab's root object.
    std::string name() const;
    // The file as messages name it ("content/prefabs/Room.json").
    const std::string& display() const;
    const Json& data() const;
};

}  // namespace bellhop::platform
