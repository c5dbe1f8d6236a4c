#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/BellhopError.h"

namespace bellhop::utilities {

// A small map that keeps its keys in the order they were first added: the
// configuration's lookup tables (hotels, characters, attributes) and the game
// manager's registries (areas by target level, customers' rooms). The maps
// hold a handful of entries, so lookups are linear. It never owns what its
// pointer values point at.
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

    // Sets the value of key in place (a later entry wins), adding the key at
    // the end when it is new.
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

    // The value of key; throws BellhopError naming the key when it is absent.
    const V& At(const K& key) const {
        if (const V* value = Find(key)) {
            return *value;
        }
        throw platform::BellhopError("No entry for key " + KeyText(key));
    }

    // For maps of pointers: the pointer of key, or nullptr.
    V Get(const K& key) const requires std::is_pointer_v<V> {
        const V* value = Find(key);
        return value ? *value : nullptr;
    }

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

    // Entries in key order of first insertion.
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    typename std::vector<Entry>::iterator Position(const K& key) {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&key](const Entry& entry) { return entry.first == key; });
    }

    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<int64_t>(key));
        } else if constexpr (requires { key.Text(); }) {
            return key.Text();
        } else {
            return std::to_string(key);
        }
    }

    std::vector<Entry> _entries;
};

}  // namespace bellhop::utilities
