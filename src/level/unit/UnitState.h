#pragma once

#include "core/Inject.h"
#include "core/State.h"
#include "core/Timer.h"

namespace bellhop::level {

class UnitController;

// A state of a customer or receptionist, injected from the unit's context.
class UnitState : public core::State {
public:
    // Seconds of game time the unit has been trying to get somewhere without
    // coming closer; 0 for states that wait on a timer or on others.
    virtual float SecondsWithoutProgress() const { return 0.0f; }

protected:
    UnitController* _unit = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT_PROTECTED(UnitState, core::State, &UnitState::_unit, &UnitState::_timer)
};

}  // namespace bellhop::level
