#pragma once

#include "core/Inject.h"
#include "core/State.h"

namespace bellhop::level {

class CashController;

// A state of one cash pack.
class CashState : public core::State {
protected:
    CashController* _cash = nullptr;
    BELLHOP_INJECT_PROTECTED(CashState, core::State, &CashState::_cash)
};

}  // namespace bellhop::level

// Injected fields need their types complete in every file that sees them.
#include "level/cash/CashController.h"  // IWYU pragma: keep
