#pragma once

#include "core/IInjectable.h"
#include "platform/Object.h"

namespace bellhop::core {

// One step of a state machine: entered with Initialize (after the machine has
// injected it) and left with Dispose. A state subscribes in Initialize and
// unsubscribes in Dispose.
class State : public platform::Object, public platform::IDisposable, public IInjectable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;
};

}  // namespace bellhop::core
