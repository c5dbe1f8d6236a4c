#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/LifetimeWatch.h"
#include "platform/Connection.h"
#include "platform/ListenerCensus.h"

namespace bellhop::core {

// A list of subscribers that stays correct while it is being called: removing
// empties a slot instead of shifting the list, and the slots are compacted once
// at the end of a call pass. A subscriber may add or remove itself or others,
// or destroy the list's owner, from inside its own call.
//
// TCallback is an equality-comparable callback type that tests false when
// empty (Callback<...>).
template <typename TCallback>
class BaseOneListener {
public:
    using CallbackType = TCallback;

    BaseOneListener() = default;
    BaseOneListener(const BaseOneListener&) = delete;
    BaseOneListener& operator=(const BaseOneListener&) = delete;
    ~BaseOneListener() { Census::Lost(kCensusKind, _count); }

    // Adding a callback that is already listed moves it to the end, unless it
    // is the only live one. Empty callbacks are ignored.
    void Add(const TCallback& callback) {
        if (!callback) {
            return;
        }
        auto slot = Find(callback);
        if (slot != _list.end()) {
            if (_count == 1) {
                return;
            }
            *slot = TCallback();
            _list.push_back(callback);
            return;
        }
        _list.push_back(callback);
        ++_count;
        Census::Gained(kCensusKind);
    }

    void Remove(const TCallback& callback) {
        if (!callback) {
            return;
        }
        auto slot = Find(callback);
        if (slot != _list.end()) {
            *slot = TCallback();
            --_count;
            Census::Lost(kCensusKind);
        }
    }

    void RemoveAll() {
        _list.clear();
        Census::Lost(kCensusKind, std::exchange(_count, 0));
    }

    bool Contains(const TCallback& callback) const {
        return callback && std::find(_list.begin(), _list.end(), callback) != _list.end();
    }

    // Adds the callback and hands its subscription to the subscriber, who
    // keeps it (in a platform::Connections) until it should stop listening.
    platform::Connection Connect(const TCallback& callback) {
        Add(callback);
        return platform::Connection::To<&BaseOneListener::RemoveCallback>(_anchor, *this, callback);
    }

    // Shorthands for a member function bound to an object.
    template <typename T, typename M>
    void Add(T* object, M method) {
        Add(TCallback(object, method));
    }
    template <typename T, typename M>
    platform::Connection Connect(T* object, M method) {
        return Connect(TCallback(object, method));
    }
    template <typename T, typename M>
    void Remove(T* object, M method) {
        Remove(TCallback(object, method));
    }
    template <typename T, typename M>
    bool Contains(T* object, M method) const {
        return Contains(TCallback(object, method));
    }

    // Live callbacks.
    int Count() const { return _count; }

    // The slots, empty ones (removed, awaiting compaction) included.
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }
    int SlotCount() const { return static_cast<int>(_list.size()); }

protected:
    // One call pass: each callback listed when the pass starts and still
    // listed when its turn comes is called once, in list order. A callback
    // that throws ends the pass (the error goes to the caller) and leaves the
    // empty slots for the next pass.
    template <typename... Args>
    void InvokeAll(Args&&... args) {
        if (_count == 0) {
            return;
        }
        LifetimeWatch::Scope scope(_watch);
        const size_t startCount = _list.size();
        for (size_t i = 0; i < std::min(startCount, _list.size()); ++i) {
            if (!_list[i]) {
                continue;
            }
            // A copy: the call may add to the list and move its storage.
            const TCallback callback = _list[i];
            callback(args...);
            if (!scope.Alive()) {
                return;
            }
        }
        if (static_cast<size_t>(_count) != _list.size()) {
            // Same result as removing the empty slots from the last down to
            // the first, in one pass.
            std::erase_if(_list, [](const TCallback& slot) { return !slot; });
        }
    }

private:
    using Census = platform::ListenerCensus;
    static constexpr Census::Kind kCensusKind = Census::Kind::Event;

    auto Find(const TCallback& callback) { return std::find(_list.begin(), _list.end(), callback); }
    void RemoveCallback(const TCallback& callback) { Remove(callback); }

    std::vector<TCallback> _list;
    int _count = 0;
    LifetimeWatch _watch;
    platform::ConnectionAnchor _anchor;
};

}  // namespace bellhop::core
