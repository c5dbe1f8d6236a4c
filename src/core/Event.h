#pragma once

#include "platform/Connection.h"

namespace bellhop::core {

// The subscribe side of an event: what an owner hands out so that others can
// add and remove callbacks, while only the owner can invoke its list.
template <typename TListener>
class Event {
public:
    using CallbackType = typename TListener::CallbackType;

    explicit Event(TListener& listener) : _listener(&listener) {}

    void Add(const CallbackType& callback) const { _listener->Add(callback); }
    void Remove(const CallbackType& callback) const { _listener->Remove(callback); }
    bool Contains(const CallbackType& callback) const { return _listener->Contains(callback); }
    template <typename T, typename M>
    void Add(T* object, M method) const {
        _listener->Add(object, method);
    }
    template <typename T, typename M>
    void Remove(T* object, M method) const {
        _listener->Remove(object, method);
    }
    // Add that hands the subscription to the subscriber (see Connection).
    platform::Connection Connect(const CallbackType& callback) const {
        return _listener->Connect(callback);
    }
    template <typename T, typename M>
    platform::Connection Connect(T* object, M method) const {
        return _listener->Connect(object, method);
    }
    template <typename T, typename M>
    bool Contains(T* object, M method) const {
        return _listener->Contains(object, method);
    }
    int Count() const { return _listener->Count(); }

private:
    TListener* _listener;
};

}  // namespace bellhop::core
