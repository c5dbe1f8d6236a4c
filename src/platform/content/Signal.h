#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Connection.h"
#include "platform/ListenerCensus.h"

namespace bellhop::platform {

// A list of callbacks raised together. Add returns an id to remove the
// callback with; callbacks added or removed while the signal is raised take
// effect from the next raise (a removed one is not called again).
template <typename... Args>
class Signal {
public:
    using Id = uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { ListenerCensus::Lost(ListenerCensus::Kind::Signal, count()); }

    Id Add(std::function<void(Args...)> callback) {
        _slots.push_back({++_lastId, std::move(callback)});
        ListenerCensus::Gained(ListenerCensus::Kind::Signal);
        return _lastId;
    }
    void Remove(Id id) {
        for (auto& slot : _slots) {
            if (id != 0 && slot.id == id) {
                slot.id = 0;
                ListenerCensus::Lost(ListenerCensus::Kind::Signal);
            }
        }
        if (_raising == 0) {
            std::erase_if(_slots, [](const Slot& slot) { return slot.id == 0; });
        }
    }
    // Add that hands the subscription to the subscriber (see Connection).
    Connection Connect(std::function<void(Args...)> callback) {
        return Connection::To<&Signal::Remove>(_anchor, *this, Add(std::move(callback)));
    }
    int count() const {
        int live = 0;
        for (const auto& slot : _slots) {
            live += slot.id != 0;
        }
        return live;
    }

    void Raise(Args... args) {
        ++_raising;
        size_t size = _slots.size();
        for (size_t i = 0; i < size; ++i) {
            if (_slots[i].id != 0) {
                // Copied: the callback may add to the list.
                auto callback = _slots[i].callback;
                callback(args...);
            }
        }
        if (--_raising == 0) {
            std::erase_if(_slots, [](const Slot& slot) { return slot.id == 0; });
        }
    }

private:
    struct Slot {
        Id id;
        std::function<void(Args...)> callback;
    };
    std::vector<Slot> _slots;
    Id _lastId = 0;
    int _raising = 0;
    ConnectionAnchor _anchor;
};

}  // namespace bellhop::platform
