/*
 * Keeps raw observer pointers in a list where removal only empties a slot, so positions hold while
 * SetChanged walks it. _count follows the live entries, and a completed pass drops the empty
 * slots. Gains and losses are also reported to the listener census.
 */
#include "core/Observable.h"

#include <algorithm>
#include <utility>

#include "platform/ListenerCensus.h"

namespace bellhop::core {

namespace {
using Census = platform::ListenerCensus;
constexpr Census::Kind kCensusKind = Census::Kind::Observer;
}  // namespace

Observable::~Observable() {
    Census::Lost(kCensusKind, _count);
}

// _observers and _count are not listed, so the copy starts with their empty defaults.
Observable::Observable(const Observable& other)
    : Object(other), IObservable(other), IsChanged(other.IsChanged) {}

Observable& Observable::operator=(const Observable& other) {
    IsChanged = other.IsChanged;
    return *this;
}

void Observable::SetChanged() {
    IsChanged = true;
    if (_count == 0) {
        return;
    }
    LifetimeWatch::Scope scope(_watch);
    const size_t startCount = _observers.size();
    // Reading the current size each round ends the loop if a callback calls Clear; startCount
    // alone would run past the end.
    for (size_t i = 0; i < std::min(startCount, _observers.size()); ++i) {
        if (IObserver* observer = _observers[i]) {
            observer->OnObjectChanged(this);
            if (!scope.Alive()) {
                return;
            }
        }
    }
    if (static_cast<size_t>(_count) != _observers.size()) {
        std::erase(_observers, nullptr);
    }
}

void Observable::AddObserver(IObserver* observer) {
    if (!observer) {
        return;
    }
    auto slot = std::find(_observers.begin(), _observers.end(), observer);
    if (slot != _observers.end()) {
        // The only live observer is already last, so no slot needs emptying.
        if (_count == 1) {
            return;
        }
        *slot = nullptr;
        _observers.push_back(observer);
        return;
    }
    _observers.push_back(observer);
    ++_count;
    Census::Gained(kCensusKind);
    OnObserversChanged(_count);
}

void Observable::RemoveObserver(IObserver* observer) {
    if (!observer) {
        return;
    }
    auto slot = std::find(_observers.begin(), _observers.end(), observer);
    if (slot != _observers.end()) {
        *slot = nullptr;
        --_count;
        Census::Lost(kCensusKind);
        OnObserversChanged(_count);
    }
}

void Observable::Clear() {
    _observers.clear();
    // exchange zeroes _count and passes on the old number, so clearing three observers reports a
    // loss of 3.
    Census::Lost(kCensusKind, std::exchange(_count, 0));
    OnObserversChanged(0);
}

}  // namespace bellhop::core
