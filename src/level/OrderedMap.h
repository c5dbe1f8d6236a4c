#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace bellhop::level {

// A small map that keeps its keys in the order they were first added, for the
// game manager's registries (areas by target level, customers' rooms). The
// maps hold a handful of entries, so lookups are linear. It never owns what
// its pointer values point at.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    // Adds key with value; a key already present keeps its value and false
    // is returned.
    bool Add(const K& key, V value) {
        if (Find(key)) {
            return false;
        }
        _entries.emplace_back(key, std::move(value));
        return true;
    }

    // Sets the value of key, adding the key at the end when it is new.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            _entries.emplace_back(key, std::move(value));
        }
    }

    // The value of key, or nullptr.
    V* Find(const K& key) {
        auto it = Position(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Removes key if present; the others keep their order.
    bool Remove(const K& key) {
        auto it = Position(key);
        if (it == _entries.end()) {
            return false;
        }
        _entries.erase(it);
        return true;
    }

    void Clear() { _entries.clear(); }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    typename std::vector<Entry>::iterator Position(const K& key) {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&key](const Entry& entry) { return entry.first == key; });
    }

    std::vector<Entry> _entries;
};

}  // namespace bellhop::level
