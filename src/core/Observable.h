#pragma once

#include <vector>

#include "core/IObservable.h"
#include "core/IObserver.h"
#include "core/LifetimeWatch.h"
#include "platform/Connection.h"
#include "platform/Object.h"

namespace bellhop::core {

// A model that tells its observers when it has changed. Writers change the
// fields directly, then call SetChanged once. The observer list uses the same
// empty-slot scheme as the listener lists, so an observer may add or remove
// itself or others while being told. Observers are not part of the model's
// value: a copy starts without observers, and assigning a model keeps the
// observers of the one assigned to.
class Observable : public platform::Object, public IObservable {
public:
    Observable() = default;
    Observable(const Observable& other);
    Observable& operator=(const Observable& other);
    ~Observable() override;

    // True after SetChanged, false after Commit.
    bool IsChanged = false;

    // Marks the model changed and tells every live observer, in order. An
    // observer that throws ends the pass.
    void SetChanged() override;
    void Commit() { IsChanged = false; }
    void SetChangedAndCommit() {
        SetChanged();
        Commit();
    }

    // Adding an observer already listed moves it to the end (unless it is
    // the only one); only a new one counts and reaches OnObserversChanged.
    void AddObserver(IObserver* observer) override;
    void RemoveObserver(IObserver* observer) override;
    // AddObserver that hands the subscription to the observer (see
    // Connection).
    platform::Connection Connect(IObserver* observer) {
        AddObserver(observer);
        return platform::Connection::To<&Observable::RemoveObserver>(_anchor, *this, observer);
    }
    // Drops every observer.
    void Clear();

    // Live observers.
    int ObserversCount() const { return _count; }

protected:
    // After an observer was added, removed or the list cleared, with the new
    // number of live observers.
    virtual void OnObserversChanged(int count) { (void)count; }

private:
    std::vector<IObserver*> _observers;
    int _count = 0;
    LifetimeWatch _watch;
    platform::ConnectionAnchor _anchor;
};

}  // namespace bellhop::core
