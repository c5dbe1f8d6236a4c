/*
 * Abstract interface that pairs a change signal with adding and removing observers by raw pointer.
 */
#pragma once

namespace bellhop::core {

class IObserver;

class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void SetChanged() = 0;
    virtual void AddObserver(IObserver* observer) = 0;
    virtual void RemoveObserver(IObserver* observer) = 0;
};

}  // namespace bellhop::core
