#pragma once

#include <memory>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/Module.h"
#include "level/utility/UtilityModuleView.h"
#include "records/InventoryType.h"
#include "records/config/GameConfig.h"
#include "utilities/OrderedMap.h"

namespace bellhop::level {

class InventoryController;
class ItemController;
class ItemToiletController;
class ItemUtilityView;
class LoaderController;
class StaffController;
class UtilityController;

// The supply logistics of a hotel. It creates the utility room and the
// loaders, makes supply objects from the pools and removes them again, lets
// the idle player take a supply at a shelf, throw the top one into the bin
// and hand a matching one to a cabin out of paper, keeps the carried
// supplies stacked on their holders, and sends loaders: a loader already
// holding the needed kind walks to the cabin, else a free loader of that
// kind fetches one from the utility room and takes it to the first cabin
// still waiting.
//
// The player's carried kinds are saved in the game record at every change.
class UtilityModule : public Module<UtilityModuleView> {
public:
    // Every supply flight takes this long.
    static constexpr float kInventoryFlyTime = 0.3f;
    // The part of its remaining gap a carried supply closes on every frame.
    static constexpr float kInventoryLerpSpeed = 0.95f;

    explicit UtilityModule(UtilityModuleView* view);
    ~UtilityModule() override;

    void Initialize() override;
    void Dispose() override;

    UtilityController* Utility() const { return _utility.get(); }
    const std::vector<std::unique_ptr<LoaderController>>& Staff() const { return _staff; }
    size_t InventoryCount() const { return _inventories.size(); }
    // The supplies out in the hotel (on shelves, carried, in cabins).
    const std::vector<std::unique_ptr<InventoryController>>& Inventories() const {
        return _inventories;
    }
    // Free staff, in the order they became free.
    const std::vector<StaffController*>& StaffAvailable() const { return _staffAvailable; }

    // The nearest utility spot to the player on the floor, within
    // UtilityItemRadius; the earlier one on ties. nullptr when none.
    ItemUtilityView* FindNearestItem() const;

private:
    void SetLoaders();
    void CheckAllItems();
    StaffController* FindStaffAvailableWithInventory(InventoryType type) const;
    StaffController* FindStaffAvailable(InventoryType type) const;
    // The first cabin on offer in the area that waits for this kind of
    // supply: a loader carries one kind, and a can of soda does not refill
    // a cabin out of paper.
    ItemController* FindCabinNeeding(int32_t area, InventoryType type) const;
    InventoryController* GetInventory(InventoryType type);
    void CreatePlayerInventories();
    void DestroyPlayerInventories();
    void SendToItem(StaffController* staff, InventoryController* supply, ItemController* item);
    void SendHome(StaffController* staff);
    void FlyIntoCabin(InventoryController* supply, ItemToiletController* cabin);
    void SavePlayerTypes();

    void OnStaffPurchased(StaffController* staff);
    void OnItemAdded(ItemController* item);
    void OnStaffArrivedToUtility(StaffController* staff);
    void OnStaffGetInventory(InventoryController* supply);
    void OnStaffArrivedToItem(StaffController* staff);
    void OnStaffDeliveredInventory(InventoryController* supply);
    void OnStaffArrivedHome(StaffController* staff);
    void RemoveInventory(InventoryController* supply);
    void OnTick();
    void OnPlayerIdle();
    void OnPlayerGetInventory(InventoryController* supply);
    void OnDisposeInventory(InventoryController* supply);
    void OnPlayerTryDropInventory(ItemToiletController* item);
    void OnPlayerDeliveredInventory(InventoryController* supply);
    void RefillCabin(InventoryController* supply);
    void OnPlayersHudOpen(bool open);

    std::unique_ptr<UtilityController> _utility;
    std::vector<std::unique_ptr<LoaderController>> _staff;
    std::vector<std::unique_ptr<InventoryController>> _inventories;
    std::vector<StaffController*> _staffAvailable;
    utilities::OrderedMap<StaffController*, InventoryController*> _staffAvailableWithInventory;
    utilities::OrderedMap<StaffController*, InventoryController*> _staffWalkWithInventory;
    utilities::OrderedMap<InventoryController*, StaffController*> _inventoryFlyingMap;
    utilities::OrderedMap<StaffController*, ItemController*> _staffItemMap;
    utilities::OrderedMap<InventoryController*, ItemToiletController*> _inventoryItemMap;

    GameManager* _gameManager = nullptr;
    core::Context* _context = nullptr;
    core::Timer* _timer = nullptr;
    game::GameConfig* _config = nullptr;
    BELLHOP_INJECT(UtilityModule, Module<UtilityModuleView>, &UtilityModule::_gameManager,
                   &UtilityModule::_context, &UtilityModule::_timer, &UtilityModule::_config)
};

}  // namespace bellhop::level
