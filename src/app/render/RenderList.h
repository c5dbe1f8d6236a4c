#pragma once

#include <span>
#include <vector>

#include "app/render/RenderItem.h"

namespace bellhop::app {

// The items of one frame. Clear it and refill it every frame: it keeps its
// storage, so a steady scene allocates nothing.
class RenderList {
public:
    void Clear() { _items.clear(); }
    void Reserve(size_t count) { _items.reserve(count); }
    void Add(const RenderItem& item) { _items.push_back(item); }
    // Adds a default item and returns it to be filled in place.
    RenderItem& Emplace() { return _items.emplace_back(); }

    std::span<const RenderItem> Items() const { return _items; }
    size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }

private:
    std::vector<RenderItem> _items;
};

}  // namespace bellhop::app
