#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/BellhopError.h"

namespace bellhop::game {

// A lookup table built from an authored list: keys keep the order in which
// they were first set, and setting a key again replaces its value in place
// (the later entry wins). The tables are small (a handful of hotels,
// characters, attributes), so lookups are linear.
template <typename K, typename V>
class ConfigMap {
public:
    using Entry = std::pair<K, V>;

    void Set(const K& key, V value) {
        for (Entry& entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(key, std::move(value));
    }

    // The value of key, or nullptr.
    const V* Find(const K& key) const {
        for (const Entry& entry : _entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // The value of key; throws BellhopError naming the key when it is absent.
    const V& At(const K& key) const {
        if (const V* value = Find(key)) {
            return *value;
        }
        throw platform::BellhopError("No configuration entry for key " + KeyText(key));
    }

    // For tables of record pointers: the record of key, or nullptr.
    V Get(const K& key) const requires std::is_pointer_v<V> {
        const V* value = Find(key);
        return value ? *value : nullptr;
    }

    void Clear() { _entries.clear(); }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    // Entries in key order of first insertion.
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<int64_t>(key));
        } else {
            return std::to_string(key);
        }
    }

    std::vector<Entry> _entries;
};

}  // namespace bellhop::game
