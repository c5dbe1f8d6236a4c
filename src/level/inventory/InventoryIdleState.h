#pragma once

#include "level/inventory/InventoryState.h"

namespace bellhop::level {

// At rest: the supply stays where it is put (a carrier's follow moves it).
class InventoryIdleState : public InventoryState {
public:
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace bellhop::level
