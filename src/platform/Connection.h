#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace bellhop::platform {

// What every listener list of the game holds so that a subscription can tell
// whether the list is still there: the list owns the anchor, each of its
// connections watches it. Made on the first connection, so a list nobody
// connects to costs one empty pointer.
class ConnectionAnchor {
public:
    ConnectionAnchor() = default;
    ConnectionAnchor(const ConnectionAnchor&) = delete;
    ConnectionAnchor& operator=(const ConnectionAnchor&) = delete;

    std::weak_ptr<const void> Watch() const {
        if (!_alive) {
            _alive = std::make_shared<char>();
        }
        return _alive;
    }

private:
    mutable std::shared_ptr<char> _alive;
};

// One subscription, owned by its subscriber: releasing or destroying it takes
// the listener off its list, unless the list is gone already. Moving hands
// the subscription on; a default connection holds none. Every list of the
// game hands them out (the core's events and observable models, the
// widgets' events, the platform's signals: Connect beside Add), and a
// messenger subscription can be held as one too.
class Connection {
public:
    Connection() = default;
    // Ends when the subscription is disposed (a messenger subscription).
    explicit Connection(std::unique_ptr<IDisposable> owned) : _owned(std::move(owned)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept { Take(other); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~Connection() { Release(); }

    // A listener on `list` under `key`, taken off with (list.*Remove)(key).
    template <auto Remove, typename TList, typename TKey>
    static Connection To(const ConnectionAnchor& anchor, TList& list, const TKey& key) {
        static_assert(std::is_trivially_copyable_v<TKey> && sizeof(TKey) <= kKeySize);
        Connection connection;
        connection._alive = anchor.Watch();
        connection._list = &list;
        connection._remove = [](void* owner, const void* bytes) {
            TKey stored;
            std::memcpy(static_cast<void*>(&stored), bytes, sizeof(TKey));
            (static_cast<TList*>(owner)->*Remove)(stored);
        };
        std::memcpy(connection._key, static_cast<const void*>(&key), sizeof(TKey));
        return connection;
    }

    // Takes the listener off now (once; later calls do nothing).
    void Release() {
        if (_owned) {
            std::exchange(_owned, nullptr)->Dispose();
        }
        if (!_remove) {
            return;
        }
        auto remove = std::exchange(_remove, nullptr);
        if (!_alive.expired()) {
            remove(_list, _key);
        }
        _alive.reset();
        _list = nullptr;
    }

    // Still listening: not released, and its list still exists.
    bool Connected() const { return _owned || (_remove && !_alive.expired()); }

private:
    static constexpr size_t kKeySize = 4 * sizeof(void*);

    void Take(Connection& other) {
        _owned = std::move(other._owned);
        _alive = std::move(other._alive);
        _list = std::exchange(other._list, nullptr);
        _remove = std::exchange(other._remove, nullptr);
        std::memcpy(_key, other._key, kKeySize);
    }

    std::unique_ptr<IDisposable> _owned;
    std::weak_ptr<const void> _alive;
    void* _list = nullptr;
    void (*_remove)(void* list, const void* key) = nullptr;
    alignas(std::max_align_t) unsigned char _key[kKeySize] = {};
};

// The subscriptions of one subscriber (a state, a module, a screen), in one
// member: Release ends them all, newest first, and so does destruction.
class Connections {
public:
    Connections() = default;
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;
    ~Connections() { Release(); }

    Connections& operator+=(Connection connection) {
        _connections.push_back(std::move(connection));
        return *this;
    }

    void Release() {
        // A listener released here may be running; the lists allow that.
        while (!_connections.empty()) {
            Connection last = std::move(_connections.back());
            _connections.pop_back();
            last.Release();
        }
    }

    // Subscriptions held and still listening.
    size_t Count() const {
        size_t live = 0;
        for (const Connection& connection : _connections) {
            live += connection.Connected() ? 1 : 0;
        }
        return live;
    }

private:
    std::vector<Connection> _connections;
};

}  // namespace bellhop::platform
