#pragma once

#include <cstdint>
#include <memory>

#include "core/Event.h"
#include "core/OneListener.h"
#include "core/StateManager.h"
#include "level/entity/StateContext.h"
#include "level/unit/UnitModel.h"
#include "level/unit/UnitState.h"
#include "platform/Object.h"
#include "utilities/HandleTable.h"

namespace bellhop::level {

class UnitView;

// A customer or a receptionist: its figure (taken from a pool by the
// reception module, which owns the controller), its speeds and its state
// machine. Its states are built anew per switch and injected from the
// unit's own context (a copy of the root plus the unit and its injector).
class UnitController : public platform::Object, public platform::IDisposable {
public:
    using UnitListener = core::OneListener<UnitController*>;

    // index is the pool the figure came from; the figure remembers it.
    UnitController(UnitView* view, int32_t index, core::Context& context);
    UnitController(const UnitController&) = delete;
    UnitController& operator=(const UnitController&) = delete;
    ~UnitController() override;

    // Raised when the unit reaches the exit.
    core::Event<UnitListener> ON_REMOVE() { return core::Event<UnitListener>(_onRemove); }
    // Raised when the unit leaves the reception queue for its room.
    core::Event<UnitListener> ON_REMOVE_FROM_LINE() {
        return core::Event<UnitListener>(_onRemoveFromLine);
    }

    template <typename TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        _states.Machine().SwitchToState(std::move(state));
    }
    UnitState* CurrentState() const { return _states.Machine().Current(); }

    UnitView* View() const { return _view; }
    UnitModel* Model() { return &_model; }

    void FireUnitRemove();
    void FireUnitRemoveFromLine();

    // Leaves the current state.
    void Dispose() override;

    // The area of the booked room from check-in on; -1 on the way out.
    int32_t Area = 0;
    // The unit's handle in the game manager's unit table, set by its creator
    // when it lists the unit; others keep this, never the pointer.
    utilities::Handle<UnitController> Handle;

private:
    UnitListener _onRemove;
    UnitListener _onRemoveFromLine;
    UnitView* _view;
    UnitModel _model;
    StateContext<UnitState> _states;
};

}  // namespace bellhop::level
