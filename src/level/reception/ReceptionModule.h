#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Context.h"
#include "core/IObserver.h"
#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "level/Module.h"
#include "level/reception/ReceptionModuleView.h"
#include "utilities/OrderedMap.h"

namespace bellhop::platform {
class Transform;
}

namespace bellhop::level {

class ItemController;
class ReceptionController;
class RoomController;
class UnitController;

// The level module of the reception: keeps the queue full of customers
// from the guest pools, books a free room for each active desk spot, counts
// check-ins down (the player on the spot, or a receptionist), sends the
// queue's head to its room and takes the room's entrance fee into the
// reception's pile. It owns the reception, every customer and every
// receptionist.
class ReceptionModule : public Module<ReceptionModuleView>, public core::IObserver {
public:
    explicit ReceptionModule(ReceptionModuleView* view);
    ~ReceptionModule() override;

    void Initialize() override;
    void Dispose() override;

    void OnTick();
    void UpdateReceptionistsCount();
    void AddCustomerToLine();
    // False when no figure could be made (its prefab is broken; the load
    // logged why): the line then waits instead of asking again at once.
    bool CreateCustomer(platform::Transform* place);
    void CreateReceptionist(ItemController* item, const glm::vec3& startPosition);
    void OnItemFinished(ItemController* item);
    void OnCustomerWalkIn(RoomController* room);
    void OnCustomerRemove(UnitController* customer);
    void OnObjectChanged(core::Observable* observable) override;

    // Units that have been trying to get somewhere for at least seconds of
    // game time without coming any closer.
    int32_t CountStuck(float seconds) const;

    ReceptionController* Reception() const { return _reception.get(); }
    // Live customers, oldest first.
    const std::vector<std::unique_ptr<UnitController>>& Customers() const { return _customers; }
    const std::vector<std::unique_ptr<UnitController>>& Receptionists() const {
        return _receptionists;
    }
    // Active desk spots and the room booked for each (nullptr: none yet).
    const utilities::OrderedMap<ItemController*, RoomController*>& ItemsMap() const {
        return _itemsMap;
    }

private:
    utilities::OrderedMap<ItemController*, RoomController*> _itemsMap;
    utilities::OrderedMap<ItemController*, UnitController*> _receptionistMap;
    std::vector<std::unique_ptr<UnitController>> _customers;
    std::vector<std::unique_ptr<UnitController>> _receptionists;
    std::unique_ptr<ReceptionController> _reception;
    int32_t _receptionLvl = 0;
    // Reused every frame, so the desk tick allocates nothing.
    std::vector<ItemController*> _spotsSnapshot;

    core::Timer* _timer = nullptr;
    core::Context* _context = nullptr;
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    BELLHOP_INJECT(ReceptionModule, Module<ReceptionModuleView>, &ReceptionModule::_timer,
                   &ReceptionModule::_context, &ReceptionModule::_gameManager,
                   &ReceptionModule::_levelView)
};

}  // namespace bellhop::level
