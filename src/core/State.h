#pragma once

#include "core/IInjectable.h"
#include "platform/Connection.h"
#include "platform/Object.h"

namespace bellhop::core {

// One step of a state machine: entered with Initialize (after the machine has
// injected it) and left with Dispose. A state subscribes in Initialize and
// unsubscribes in Dispose: what it keeps in Subscriptions
// (`Subscriptions += _timer->TICK().Connect(this, &MyState::OnTick);`) the
// machine releases as it leaves the state, just before Dispose.
class State : public platform::Object, public platform::IDisposable, public IInjectable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;

    platform::Connections Subscriptions;
};

}  // namespace bellhop::core
