#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/BellhopError.h"

namespace bellhop::utilities {

template <typename T>
class HandleTable;

// An object listed in a HandleTable<T>, by slot and by the slot's generation
// when it was listed. When the object is removed its slot's generation moves
// on, so an old handle finds nothing (the table answers nullptr) instead of
// the object listed in that slot next. A default handle is null: it never
// finds anything. Handles are plain values: copy, compare and keep them
// freely.
template <typename T>
class Handle {
public:
    Handle() = default;

    bool IsNull() const { return _generation == 0; }
    explicit operator bool() const { return !IsNull(); }

    // "slot:generation", for log lines and error texts.
    std::string Text() const { return std::to_string(_slot) + ":" + std::to_string(_generation); }

    friend bool operator==(const Handle&, const Handle&) = default;

private:
    friend class HandleTable<T>;
    Handle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// The live objects of one kind that come and go (customers, staff), reached
// through generation-checked handles. The table never owns its objects: the
// one who creates an object lists it, and removes it before freeing it.
// Freed slots are reused, each time with a new generation.
template <typename T>
class HandleTable {
public:
    // Lists the object and returns its handle. Listing nullptr or an object
    // already listed is an error (two handles to one object would outlive
    // each other).
    Handle<T> Add(T* object) {
        if (!object) {
            throw platform::BellhopError("HandleTable: cannot list a null object");
        }
        if (Find(object)) {
            throw platform::BellhopError("HandleTable: the object is listed already");
        }
        uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<uint32_t>(_slots.size());
            _slots.push_back({});
        }
        _slots[slot].object = object;
        ++_count;
        return Handle<T>(slot, _slots[slot].generation);
    }

    // Takes the object off the table; its handles find nothing from now on.
    // False (and nothing changes) for a null or stale handle.
    bool Remove(Handle<T> handle) {
        Slot* slot = Live(handle);
        if (!slot) {
            return false;
        }
        slot->object = nullptr;
        // Generation 0 is the null handle's: skip it when the count wraps.
        if (++slot->generation == 0) {
            slot->generation = 1;
        }
        _free.push_back(handle._slot);
        --_count;
        return true;
    }

    // The listed object, or nullptr for a null or stale handle.
    T* Get(Handle<T> handle) const {
        const Slot* slot = const_cast<HandleTable*>(this)->Live(handle);
        return slot ? slot->object : nullptr;
    }
    bool Contains(Handle<T> handle) const { return Get(handle) != nullptr; }

    // The handle of a listed object, or the null handle.
    Handle<T> Find(const T* object) const {
        for (size_t i = 0; i < _slots.size(); ++i) {
            if (object && _slots[i].object == object) {
                return Handle<T>(static_cast<uint32_t>(i), _slots[i].generation);
            }
        }
        return {};
    }

    size_t Size() const { return _count; }
    bool Empty() const { return _count == 0; }

private:
    struct Slot {
        T* object = nullptr;
        uint32_t generation = 1;
    };

    Slot* Live(Handle<T> handle) {
        if (handle.IsNull() || handle._slot >= _slots.size()) {
            return nullptr;
        }
        Slot& slot = _slots[handle._slot];
        return slot.object && slot.generation == handle._generation ? &slot : nullptr;
    }

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    size_t _count = 0;
};

}  // namespace bellhop::utilities
