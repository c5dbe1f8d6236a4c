#pragma once

#include "core/Inject.h"
#include "core/State.h"
#include "core/Timer.h"

namespace bellhop::level {

class RoomController;

// A state of a room, injected from the room's context.
class RoomState : public core::State {
protected:
    RoomController* _room = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT_PROTECTED(RoomState, core::State, &RoomState::_room, &RoomState::_timer)
};

}  // namespace bellhop::level
