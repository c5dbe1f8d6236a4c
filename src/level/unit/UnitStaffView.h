#pragma once

#include "level/unit/UnitView.h"

namespace bellhop::level {

// A figure that can carry supplies (the player, loaders).
class UnitStaffView : public UnitView {
public:
    static void Describe(platform::TypeBuilder<UnitStaffView>& t);

    // Where a carried supply is held; the stack grows upward from here.
    platform::Transform* InventoryHolder() const { return _inventoryHolder; }
    void SetInventoryHolder(platform::Transform* holder) { _inventoryHolder = holder; }

private:
    platform::Transform* _inventoryHolder = nullptr;
};

}  // namespace bellhop::level
