#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Connection.h"
#include "platform/ListenerCensus.h"

namespace bellhop::platform {

// A multicast event of the UI widgets (a button's click, a toggle's new
// value). Listeners are added as functions, which return a handle for
// removal, or as (object, member function) pairs, which are removed by the
// same pair. Invoking is safe against listeners that add or remove listeners
// (themselves included) while it runs: a removed listener is not called
// again, an added one first hears the next invocation.
template <typename... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;
    ~UiEvent() { ListenerCensus::Lost(ListenerCensus::Kind::Widget, listenerCount()); }

    ListenerId AddListener(Handler handler) { return Add(std::move(handler), Key{}); }

    template <typename T>
    ListenerId AddListener(T* object, void (T::*method)(Args...)) {
        return Add([object, method](Args... args) { (object->*method)(args...); },
                   MakeKey(object, method));
    }

    void RemoveListener(ListenerId id) {
        RemoveWhere([id](const Slot& slot) { return slot.id == id; });
    }

    // AddListener that hands the subscription to the subscriber (see
    // Connection).
    Connection Connect(Handler handler) {
        return Connection::To<&UiEvent::RemoveById>(_anchor, *this, AddListener(std::move(handler)));
    }
    template <typename T>
    Connection Connect(T* object, void (T::*method)(Args...)) {
        return Connection::To<&UiEvent::RemoveById>(_anchor, *this, AddListener(object, method));
    }

    // Removes every listener added with this object and member function.
    template <typename T>
    void RemoveListener(T* object, void (T::*method)(Args...)) {
        Key key = MakeKey(object, method);
        RemoveWhere([&key](const Slot& slot) { return slot.key == key; });
    }

    void RemoveAllListeners() {
        RemoveWhere([](const Slot&) { return true; });
    }

    int listenerCount() const {
        int count = 0;
        for (const Slot& slot : _slots) {
            count += slot.id != 0 ? 1 : 0;
        }
        for (const Slot& slot : _added) {
            count += slot.id != 0 ? 1 : 0;
        }
        return count;
    }

    void Invoke(Args... args) {
        // Settles on the way out even when a listener throws.
        struct Scope {
            UiEvent& event;
            explicit Scope(UiEvent& e) : event(e) { ++event._invoking; }
            ~Scope() {
                if (--event._invoking == 0) {
                    event.Settle();
                }
            }
        } scope(*this);
        // By index: _slots does not grow while invoking (new listeners wait
        // in _added), and removed slots keep their function until the end.
        for (size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].id != 0) {
                _slots[i].handler(args...);
            }
        }
    }

private:
    // Identifies an (object, member function) pair without knowing its type.
    struct Key {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key& other) const {
            return object != nullptr && object == other.object && *type == *other.type &&
                   method == other.method;
        }
    };
    struct Slot {
        ListenerId id = 0;
        Handler handler;
        Key key;
    };

    template <typename T, typename Method>
    static Key MakeKey(T* object, Method method) {
        static_assert(sizeof(Method) <= sizeof(Key::method));
        Key key;
        key.object = object;
        key.type = &typeid(Method);
        std::memcpy(key.method.data(), &method, sizeof(Method));
        return key;
    }

    void RemoveById(ListenerId id) { RemoveListener(id); }

    ListenerId Add(Handler handler, Key key) {
        ListenerId id = ++_nextId;
        auto& list = _invoking > 0 ? _added : _slots;
        list.push_back(Slot{id, std::move(handler), key});
        ListenerCensus::Gained(ListenerCensus::Kind::Widget);
        return id;
    }

    template <typename Match>
    void RemoveWhere(Match match) {
        for (auto* list : {&_slots, &_added}) {
            for (Slot& slot : *list) {
                if (slot.id != 0 && match(slot)) {
                    slot.id = 0;  // the function itself may be running
                    ListenerCensus::Lost(ListenerCensus::Kind::Widget);
                }
            }
        }
        if (_invoking == 0) {
            Settle();
        }
    }

    void Settle() {
        std::erase_if(_slots, [](const Slot& slot) { return slot.id == 0; });
        for (Slot& slot : _added) {
            if (slot.id != 0) {
                _slots.push_back(std::move(slot));
            }
        }
        _added.clear();
    }

    std::vector<Slot> _slots;
    std::vector<Slot> _added;
    ListenerId _nextId = 0;
    int _invoking = 0;
    ConnectionAnchor _anchor;
};

}  // namespace bellhop::platform
