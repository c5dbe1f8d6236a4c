#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "core/Event.h"
#include "core/OneListener.h"
#include "core/StateManager.h"
#include "level/inventory/InventoryState.h"
#include "platform/Object.h"
#include "records/InventoryType.h"

namespace bellhop::core {
class Context;
class Injector;
}  // namespace bellhop::core

namespace bellhop::level {

class InventoryView;

// One supply that can be carried: it flies along a straight line for a
// fixed time or rests where it is put. Its owner (the utility module)
// decides where it flies and what happens when it lands; the supply only
// reports the end of a flight and asks to be removed.
//
// The owner keeps the supply alive until a callback raised by the supply
// has returned (park it in core::DeferredRelease when it lets go of it from
// inside ON_FLY_END or ON_REMOVE).
class InventoryController : public platform::Object, public platform::IDisposable {
public:
    using Listener = core::OneListener<InventoryController*>;

    // Builds the supply's own context (a copy of context plus the supply
    // and its injector) and its state machine. No state is entered: a new
    // supply stays where its view was put until Fly or Idle.
    InventoryController(InventoryView* view, InventoryType type, core::Context& context);
    InventoryController(const InventoryController&) = delete;
    InventoryController& operator=(const InventoryController&) = delete;
    ~InventoryController() override;

    core::Event<Listener> ON_FLY_END() { return core::Event<Listener>(_onFlyEnd); }
    core::Event<Listener> ON_REMOVE() { return core::Event<Listener>(_onRemove); }

    InventoryType Type() const { return _type; }
    InventoryView* View() const { return _view; }
    InventoryState* CurrentState() const { return _stateManager->Current(); }

    // Starts a new flight from the current position (a running flight is
    // replaced, with a fresh elapsed time).
    void Fly(const glm::vec3& endPosition, float flyTime);
    // Puts the supply to rest.
    void Idle();

    template <typename TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        _stateManager->SwitchToState(std::move(state));
    }

    void FireFlyEnd();
    void FireRemove();

    // Leaves the current state.
    void Dispose() override;

private:
    Listener _onFlyEnd;
    Listener _onRemove;
    InventoryType _type;
    InventoryView* _view;
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<InventoryState>> _stateManager;
};

}  // namespace bellhop::level
