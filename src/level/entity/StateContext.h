#pragma once

#include <memory>

#include "core/Context.h"
#include "core/Injector.h"
#include "core/StateManager.h"
#include "platform/Object.h"

namespace bellhop::level {

// A controller's own injection context (a copy of the parent's entries plus
// the controller and the context's injector) and its state machine, with
// logging off, whose states are injected from that context. A state still
// entered when the controller goes is left first.
template <typename TState>
class StateContext {
public:
    StateContext(core::Context& parent, platform::Object* owner)
        : _context(std::make_unique<core::Context>(parent)),
          _injector(std::make_unique<core::Injector>(*_context)),
          _machine(std::make_unique<core::StateManager<TState>>()) {
        _context->Install(owner);
        _context->Install(_injector.get());
        _machine->IsSendLogs = false;
        _injector->Inject(_machine.get());
    }
    StateContext(const StateContext&) = delete;
    StateContext& operator=(const StateContext&) = delete;
    ~StateContext() {
        if (_machine->Current()) {
            _machine->Dispose();
        }
    }

    core::Context& Context() const { return *_context; }
    core::StateManager<TState>& Machine() const { return *_machine; }

private:
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<TState>> _machine;
};

}  // namespace bellhop::level
