#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "core/Event.h"
#include "core/OneListener.h"
#include "level/entity/EntityUpdatableController.h"
#include "records/InventoryType.h"

namespace bellhop::platform {
class Transform;
}

namespace bellhop::level {

// A unit that can carry supplies: the player and the loaders. The utility
// module drives staff through these operations and hears back through the
// events.
class StaffController : public EntityUpdatableController {
public:
    using Listener = core::OneListener<StaffController*>;

    // Bought (or set up on loading the hotel when bought before).
    core::Event<Listener> ON_PURCHASED() { return core::Event<Listener>(_onPurchased); }
    core::Event<Listener> ON_ARRIVED_HOME() { return core::Event<Listener>(_onArrivedHome); }
    core::Event<Listener> ON_ARRIVED_TO_ITEM() { return core::Event<Listener>(_onArrivedToItem); }
    core::Event<Listener> ON_ARRIVED_TO_UTILITY() {
        return core::Event<Listener>(_onArrivedToUtility);
    }

    // Supplies in its hands, counted by the utility module.
    int32_t Inventories = 0;

    // Where a carried supply is held.
    virtual platform::Transform* InventoryHolder() const = 0;
    // The kind of supply it fetches.
    virtual InventoryType TargetInventory() const = 0;
    // The area whose spots it serves; -1 for every area.
    virtual int32_t Area() const = 0;
    // Puts the unit into its first state.
    virtual void InitializeStaff() = 0;
    // Stops its state machine.
    void Dispose() override = 0;
    virtual void WalkToItem(const glm::vec3& position) = 0;
    virtual void WalkHome() = 0;
    virtual void ArrivedToUtility() = 0;
    virtual void Idle() = 0;
    virtual void ReadyToPurchase() = 0;
    virtual void WalkToUtility(const glm::vec3& position) = 0;
    virtual void Hidden() = 0;

    // Each raises its event with the staff member; nothing without listeners.
    void FireStaffPurchased();
    void FireStaffArrivedToUtility();
    void FireArrivedToItem();
    void FireArrivedHome();

private:
    Listener _onPurchased;
    Listener _onArrivedHome;
    Listener _onArrivedToItem;
    Listener _onArrivedToUtility;
};

}  // namespace bellhop::level
