/*
 * Carries supplies from the utility room's spots to toilet cabins, through loaders or the player.
 * A cabin in need is a DropInventory item; OnItemAdded gives it to a loader, whose walks and
 * supply flights each end in a signal that starts the next step. The maps record who holds what
 * and where it is going, while OnTick keeps held supplies at the hands. The player's supplies
 * exist twice, as objects in the hands and as kinds in the saved model, and the two lists must
 * change together. Both routes end in RefillCabin.
 */
#include "level/utility/UtilityModule.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/DeferredRelease.h"
#include "core/Log.h"
#include "level/inventory/InventoryController.h"
#include "level/inventory/InventoryView.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemToiletController.h"
#include "level/item/ItemUtilityView.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModel.h"
#include "level/staff/LoaderController.h"
#include "level/unit/PlayerView.h"
#include "level/utility/UtilityController.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::level {

namespace {

// Closes most of the gap to `target` in one frame.
void Follow(InventoryController* supply, const glm::vec3& target) {
    // The step is a share of the remaining gap per call. With a share of 0.8, for example, a gap
    // of 1.0 shrinks to 0.2 and then to 0.04.
    InventoryView* view = supply->View();
    const glm::vec3 at = view->Position();
    view->Position(at + (target - at) * UtilityModule::kInventoryLerpSpeed);
}

// A figure without a holder yields the world origin.
glm::vec3 HolderPosition(const StaffController* staff) {
    const platform::Transform* holder = staff->InventoryHolder();
    return holder ? holder->position() : glm::vec3(0.0f);
}

}  // namespace

UtilityModule::UtilityModule(UtilityModuleView* view) : Module<UtilityModuleView>(view) {}

UtilityModule::~UtilityModule() = default;

// The order matters: GetInventory needs the room's spots to rebuild the player's supplies, and the
// loaders must be listed before waiting cabins are handed out. ITEM_ADDED is connected after
// CheckAllItems, which has by then dealt with the items already present.
void UtilityModule::Initialize() {
    _utility = std::make_unique<UtilityController>(_view->Utility(), *_context);
    _gameManager->Utility = _utility.get();
    _gameManager->Entities.push_back(_utility.get());
    CreatePlayerInventories();
    SetLoaders();
    CheckAllItems();
    Subscriptions += _gameManager->ITEM_ADDED().Connect(this, &UtilityModule::OnItemAdded);
    Subscriptions += _gameManager->Player->ON_IDLE().Connect(this, &UtilityModule::OnPlayerIdle);
    Subscriptions += _gameManager->ON_PLAYER_TRY_DROP_INVENTORY().Connect(
        this, &UtilityModule::OnPlayerTryDropInventory);
    Subscriptions +=
        _gameManager->ON_PLAYERS_HUD_OPEN().Connect(this, &UtilityModule::OnPlayersHudOpen);
    Subscriptions += _timer->TICK().Connect(this, &UtilityModule::OnTick);
}

void UtilityModule::Dispose() {
    // Objects are parked, not deleted on the spot, because a callback of theirs may still be
    // running. The maps below hold plain pointers to them and are emptied along with them.
    for (auto& staff : _staff) {
        _gameManager->RemoveStaff(staff.get());
        staff->Dispose();
        core::DeferredRelease::Park(std::move(staff));
    }
    _staff.clear();
    _staffAvailable.clear();
    _staffAvailableWithInventory.Clear();
    _staffWalkWithInventory.Clear();
    _inventoryFlyingMap.Clear();
    _staffItemMap.Clear();
    _inventoryItemMap.Clear();
    // Supplies in the player's hands go with their objects; their kinds stay
    // saved for the next play.
    _gameManager->Player->Model()->Inventories.clear();
    for (auto& supply : _inventories) {
        if (ui::ComponentPoolFactory* pool = _view->InventoryMap().Get(supply->Type())) {
            // The view goes back to its pool while the controller can still name it.
            pool->Release(supply->View());
        }
        supply->Dispose();
        core::DeferredRelease::Park(std::move(supply));
    }
    _inventories.clear();
    if (_utility) {
        _utility->Dispose();
        // The game manager keeps plain pointers to the room, so both are taken out before the room
        // is given up.
        _gameManager->Entities.erase(
            std::remove(_gameManager->Entities.begin(), _gameManager->Entities.end(),
                        static_cast<EntityController*>(_utility.get())),
            _gameManager->Entities.end());
        _gameManager->Utility = nullptr;
        core::DeferredRelease::Park(std::move(_utility));
    }
}

void UtilityModule::SetLoaders() {
    for (LoaderView* view : _view->LoaderViews()) {
        _staff.push_back(std::make_unique<LoaderController>(view, *_context));
        LoaderController* loader = _staff.back().get();
        _gameManager->Staff.push_back(loader);
        // Connected before InitializeStaff, so that a purchase signal raised during that call is
        // not missed.
        loader->ON_PURCHASED().Add(this, &UtilityModule::OnStaffPurchased);
        loader->InitializeStaff();
    }
}

void UtilityModule::CheckAllItems() {
    // A copy, because OnItemAdded may take items out of the game manager during the loop.
    const std::vector<ItemController*> items = _gameManager->Items();
    for (ItemController* item : items) {
        OnItemAdded(item);
    }
}

// Makes a bought loader available and looks for work at once: cabins that found no loader earlier
// are still in the game manager's list, and no new signal would come for them.
void UtilityModule::OnStaffPurchased(StaffController* staff) {
    staff->ON_PURCHASED().Remove(this, &UtilityModule::OnStaffPurchased);
    if (std::find(_staffAvailable.begin(), _staffAvailable.end(), staff) != _staffAvailable.end()) {
        core::Log::Warning("Trying to add existing Staff");
        return;
    }
    _staffAvailable.push_back(staff);
    if (ItemController* item = FindCabinNeeding(staff->Area(), staff->TargetInventory())) {
        OnItemAdded(item);
    }
}

// Tries a loader that already holds the right supply first, which saves the trip to the utility
// room, then one with empty hands. If neither exists the item simply stays listed, and a later
// FindCabinNeeding can pick it up.
void UtilityModule::OnItemAdded(ItemController* item) {
    if (item == nullptr || item->Type() != ItemType::DropInventory) {
        return;
    }
    auto* cabin = static_cast<ItemToiletController*>(item);
    const InventoryType needed = cabin->View->TargetInventory();
    if (StaffController* holder = FindStaffAvailableWithInventory(needed)) {
        InventoryController* supply = _staffAvailableWithInventory.Get(holder);
        // Taking the item off the list claims the cabin, so no second loader is sent to it.
        _gameManager->RemoveItem(item);
        _staffAvailableWithInventory.Remove(holder);
        SendToItem(holder, supply, item);
        return;
    }
    // Here the item stays listed. The loader only fetches a supply, and OnStaffGetInventory
    // chooses the cabin once it is in hand.
    if (StaffController* free = FindStaffAvailable(needed)) {
        const glm::vec3 spot = _utility->ItemsMap().Get(needed)->Position();
        // The loader leaves the free list so it cannot be picked twice. The search needs no check,
        // since it was found in this same list.
        _staffAvailable.erase(std::find(_staffAvailable.begin(), _staffAvailable.end(), free));
        free->ON_ARRIVED_TO_UTILITY().Add(this, &UtilityModule::OnStaffArrivedToUtility);
        free->WalkToUtility(spot);
    }
}

// Callers must already have taken the item off the game manager's list. Both maps are filled
// before the walk starts, because OnStaffArrivedToItem reads them, and OnTick keeps the supply at
// the loader's hands through the first one.
void UtilityModule::SendToItem(StaffController* staff, InventoryController* supply,
                               ItemController* item) {
    _staffWalkWithInventory.Set(staff, supply);
    _staffItemMap.Set(staff, item);
    staff->ON_ARRIVED_TO_ITEM().Add(this, &UtilityModule::OnStaffArrivedToItem);
    staff->WalkToItem(item->Transform()->position());
}

void UtilityModule::SendHome(StaffController* staff) {
    staff->ON_ARRIVED_HOME().Add(this, &UtilityModule::OnStaffArrivedHome);
    staff->WalkHome();
}

StaffController* UtilityModule::FindStaffAvailableWithInventory(InventoryType type) const {
    for (const auto& [staff, supply] : _staffAvailableWithInventory) {
        if (supply->Type() == type) {
            return staff;
        }
    }
    return nullptr;
}

// Returns the first match in list order and leaves it listed; a caller that claims the cabin
// removes it. The type test must come before the cast, which holds only for DropInventory items.
ItemController* UtilityModule::FindCabinNeeding(int32_t area, InventoryType type) const {
    for (ItemController* item : _gameManager->Items()) {
        if (item->Type() != ItemType::DropInventory || !GameManager::AreaMatch(area, item->Area)) {
            continue;
        }
        if (static_cast<ItemToiletController*>(item)->View->TargetInventory() == type) {
            return item;
        }
    }
    return nullptr;
}

StaffController* UtilityModule::FindStaffAvailable(InventoryType type) const {
    for (StaffController* staff : _staffAvailable) {
        if (staff->TargetInventory() == type) {
            return staff;
        }
    }
    return nullptr;
}

void UtilityModule::OnStaffArrivedToUtility(StaffController* staff) {
    staff->ON_ARRIVED_TO_UTILITY().Remove(this, &UtilityModule::OnStaffArrivedToUtility);
    InventoryController* supply = GetInventory(staff->TargetInventory());
    if (supply == nullptr) {
        return;
    }
    // During the flight the supply is in none of the collections OnTick goes through, so nothing
    // pulls it off its path.
    _inventoryFlyingMap.Set(supply, staff);
    supply->ON_FLY_END().Add(this, &UtilityModule::OnStaffGetInventory);
    supply->Fly(HolderPosition(staff), kInventoryFlyTime);
}

// The supply counts as held only once it has landed. The cabin is looked up now, not remembered
// from the start of the trip, as another loader may have claimed that one. If none is waiting, the
// loader goes home with the supply and is the first choice for the next cabin needing that kind.
void UtilityModule::OnStaffGetInventory(InventoryController* supply) {
    supply->ON_FLY_END().Remove(this, &UtilityModule::OnStaffGetInventory);
    StaffController* staff = _inventoryFlyingMap.Get(supply);
    _inventoryFlyingMap.Remove(supply);
    supply->Idle();
    staff->Inventories += 1;
    if (ItemController* item = FindCabinNeeding(staff->Area(), supply->Type())) {
        _gameManager->RemoveItem(item);
        SendToItem(staff, supply, item);
        return;
    }
    _staffAvailableWithInventory.Set(staff, supply);
    SendHome(staff);
}

void UtilityModule::OnStaffArrivedToItem(StaffController* staff) {
    // Removed first, because the search below can send the loader straight to another cabin and
    // add this same handler again.
    staff->ON_ARRIVED_TO_ITEM().Remove(this, &UtilityModule::OnStaffArrivedToItem);
    auto* cabin = static_cast<ItemToiletController*>(_staffItemMap.Get(staff));
    _staffItemMap.Remove(staff);
    InventoryController* supply = _staffWalkWithInventory.Get(staff);
    _staffWalkWithInventory.Remove(staff);
    if (cabin->IsAvailable()) {
        // Refilled by someone else meanwhile: the loader keeps its supply.
        _staffAvailableWithInventory.Set(staff, supply);
    } else {
        // Kept under the supply, not the loader, because the loader may be on its next errand when
        // the roll lands.
        _inventoryItemMap.Set(supply, cabin);
        supply->ON_FLY_END().Add(this, &UtilityModule::OnStaffDeliveredInventory);
        supply->Fly(cabin->View->AimPosition(), kInventoryFlyTime);
        staff->Inventories -= 1;
        _staffAvailable.push_back(staff);
    }
    // Works for both outcomes above: a loader that kept its supply can go directly to the next
    // cabin, and one with empty hands goes by way of the utility room.
    if (ItemController* next = FindCabinNeeding(staff->Area(), staff->TargetInventory())) {
        OnItemAdded(next);
        return;
    }
    SendHome(staff);
}

void UtilityModule::OnStaffDeliveredInventory(InventoryController* supply) {
    supply->ON_FLY_END().Remove(this, &UtilityModule::OnStaffDeliveredInventory);
    RefillCabin(supply);
}

void UtilityModule::OnPlayerDeliveredInventory(InventoryController* supply) {
    supply->ON_FLY_END().Remove(this, &UtilityModule::OnPlayerDeliveredInventory);
    RefillCabin(supply);
}

// A roll has landed on the cabin it was carried to, by staff or the player.
void UtilityModule::RefillCabin(InventoryController* supply) {
    // The cabin is read out first, because FireRemove leads to RemoveInventory, which gives the
    // supply up.
    ItemToiletController* cabin = _inventoryItemMap.Get(supply);
    _inventoryItemMap.Remove(supply);
    supply->FireRemove();
    // The model is reset before the finished signal, so its listeners already see a duration of
    // zero.
    cabin->Model()->Duration = 0.0f;
    cabin->Model()->SetChanged();
    cabin->FireItemFinished();
}

void UtilityModule::OnStaffArrivedHome(StaffController* staff) {
    staff->ON_ARRIVED_HOME().Remove(this, &UtilityModule::OnStaffArrivedHome);
    staff->Idle();
}

// The ending for supplies that are delivered, binned or put away while the HUD is open. One that
// is no longer owned is ignored.
void UtilityModule::RemoveInventory(InventoryController* supply) {
    supply->ON_REMOVE().Remove(this, &UtilityModule::RemoveInventory);
    auto it = std::find_if(_inventories.begin(), _inventories.end(),
                           [supply](const auto& owned) { return owned.get() == supply; });
    if (it == _inventories.end()) {
        return;
    }
    if (ui::ComponentPoolFactory* pool = _view->InventoryMap().Get(supply->Type())) {
        pool->Release(supply->View());
    }
    supply->Dispose();
    // Raised from inside the supply's own callback: freed after the frame.
    core::DeferredRelease::Park(std::move(*it));
    // Parking has moved the pointer out, so only an empty slot is erased.
    _inventories.erase(it);
}

// Creates a supply at its spot's aim point. _inventories owns it, while the maps, the player's
// list and callers hold plain pointers that must be dropped before RemoveInventory runs. Returns
// null when the kind has no pool, no view or no spot, so callers have to check.
InventoryController* UtilityModule::GetInventory(InventoryType type) {
    ui::ComponentPoolFactory* pool = _view->InventoryMap().Get(type);
    ItemUtilityView* spot = _utility->ItemsMap().Get(type);
    InventoryView* view = pool ? pool->Get<InventoryView>() : nullptr;
    if (view == nullptr || spot == nullptr) {
        core::Log::Error("Error. No supply object of kind " +
                         std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    _inventories.push_back(std::make_unique<InventoryController>(view, type, *_context));
    InventoryController* supply = _inventories.back().get();
    supply->ON_REMOVE().Add(this, &UtilityModule::RemoveInventory);
    view->Position(spot->AimPosition());
    return supply;
}

void UtilityModule::OnTick() {
    for (const auto& [staff, supply] : _staffAvailableWithInventory) {
        Follow(supply, HolderPosition(staff));
    }
    for (const auto& [staff, supply] : _staffWalkWithInventory) {
        Follow(supply, HolderPosition(staff));
    }
    const PlayerController* player = _gameManager->Player;
    const std::vector<InventoryController*>& carried = player->Model()->Inventories;
    // The list index is the place in the stack. When the second of three supplies leaves, the
    // third moves from index 2 to 1 and glides down on the next ticks.
    for (size_t i = 0; i < carried.size(); ++i) {
        Follow(carried[i], player->GetInventoryPosition(static_cast<int32_t>(i)));
    }
}

// Measures on the ground plane only, so the height of a spot does not matter. Returns null when no
// spot is within reach.
ItemUtilityView* UtilityModule::FindNearestItem() const {
    const glm::vec3 player = _gameManager->Player->View()->Position();
    const glm::vec2 at(player.x, player.z);
    ItemUtilityView* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& [type, spot] : _utility->ItemsMap()) {
        const glm::vec3 p = spot->Position();
        const float distance = glm::distance(glm::vec2(p.x, p.z), at);
        // The radius itself still counts as within reach, and on equal distances the earlier spot
        // stays. With a radius of 2, spots at 1.5, 0.9 and 0.9 give the second.
        if (distance <= _config->UtilityItemRadius && (!nearest || distance < nearestDistance)) {
            nearest = spot;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void UtilityModule::SavePlayerTypes() {
    _gameManager->Model()->Save();
}

// Handles one supply each time the player comes to rest: a supply spot gives one if there is
// space, and the bin takes one if any is carried.
void UtilityModule::OnPlayerIdle() {
    ItemUtilityView* spot = FindNearestItem();
    if (spot == nullptr) {
        return;
    }
    PlayerController* player = _gameManager->Player;
    PlayerModel* model = player->Model();
    if (spot->Type() == ItemType::GetInventory && model->HasInventorySpace()) {
        InventoryController* supply = GetInventory(spot->Inventory());
        if (supply == nullptr) {
            return;
        }
        const auto index = static_cast<int32_t>(model->Inventories.size());
        // The supply joins the list only on landing, so the pose is set for one more than the list
        // holds. With two carried, it flies to index 2 and the pose is set for three.
        player->View()->UpdateCurrentAnimation(index + 1);
        supply->ON_FLY_END().Add(this, &UtilityModule::OnPlayerGetInventory);
        supply->Fly(player->GetInventoryPosition(index), kInventoryFlyTime);
        return;
    }
    if (spot->Type() == ItemType::DropInventory && model->HasInventory()) {
        // The bin takes the supply picked up last, the top of the stack.
        InventoryController* supply = model->Inventories.back();
        std::vector<InventoryType>& types = _gameManager->Model()->InventoryTypes;
        if (auto it = std::find(types.begin(), types.end(), supply->Type()); it != types.end()) {
            // Kinds can repeat in the saved list, so a single entry goes, not every one of that
            // kind.
            types.erase(it);
        }
        SavePlayerTypes();
        // Out of the list before the flight, or OnTick would keep pulling the supply back to the
        // hands.
        model->Inventories.pop_back();
        player->View()->UpdateCurrentAnimation(static_cast<int32_t>(types.size()));
        supply->ON_FLY_END().Add(this, &UtilityModule::OnDisposeInventory);
        supply->Fly(spot->AimPosition(), kInventoryFlyTime);
    }
}

// The kind is saved and the supply listed together on landing. Until then it is not part of what
// would be restored.
void UtilityModule::OnPlayerGetInventory(InventoryController* supply) {
    supply->ON_FLY_END().Remove(this, &UtilityModule::OnPlayerGetInventory);
    supply->Idle();
    _gameManager->Model()->InventoryTypes.push_back(supply->Type());
    SavePlayerTypes();
    _gameManager->Player->Model()->Inventories.push_back(supply);
}

void UtilityModule::OnDisposeInventory(InventoryController* supply) {
    supply->ON_FLY_END().Remove(this, &UtilityModule::OnDisposeInventory);
    supply->FireRemove();
}

// Gives the cabin the first carried supply of the kind it needs, wherever that lies in the stack;
// the others keep their order. Without a match nothing happens.
void UtilityModule::OnPlayerTryDropInventory(ItemToiletController* item) {
    PlayerController* player = _gameManager->Player;
    std::vector<InventoryController*>& carried = player->Model()->Inventories;
    const InventoryType needed = item->View->TargetInventory();
    auto it = std::find_if(carried.begin(), carried.end(),
                           [needed](const InventoryController* s) { return s->Type() == needed; });
    if (it == carried.end()) {
        return;
    }
    InventoryController* supply = *it;
    std::vector<InventoryType>& types = _gameManager->Model()->InventoryTypes;
    if (auto t = std::find(types.begin(), types.end(), needed); t != types.end()) {
        types.erase(t);
    }
    SavePlayerTypes();
    carried.erase(it);
    // RefillCabin finds the cabin through this entry, so it must be set before the flight can end.
    _inventoryItemMap.Set(supply, item);
    player->View()->UpdateCurrentAnimation(static_cast<int32_t>(types.size()));
    supply->ON_FLY_END().Add(this, &UtilityModule::OnPlayerDeliveredInventory);
    supply->Fly(item->View->AimPosition(), kInventoryFlyTime);
}

// While the HUD is open the carried supplies have no objects. Their kinds stay in the saved model,
// from which they are rebuilt on closing.
void UtilityModule::OnPlayersHudOpen(bool open) {
    if (open) {
        DestroyPlayerInventories();
    } else {
        CreatePlayerInventories();
    }
}

// Rebuilds the hands from the saved kinds without changing that list. Each supply starts at its
// spot in the utility room, and OnTick draws it to the player.
void UtilityModule::CreatePlayerInventories() {
    PlayerModel* model = _gameManager->Player->Model();
    const std::vector<InventoryType> types = _gameManager->Model()->InventoryTypes;
    for (InventoryType type : types) {
        // Saved kinds beyond the player's space get no object: four kinds with space for three
        // give three supplies.
        if (!model->HasInventorySpace()) {
            break;
        }
        if (InventoryController* supply = GetInventory(type)) {
            model->Inventories.push_back(supply);
        }
    }
}

void UtilityModule::DestroyPlayerInventories() {
    std::vector<InventoryController*>& carried = _gameManager->Player->Model()->Inventories;
    // The loop runs over a copy because each pass shortens the real list.
    const std::vector<InventoryController*> copy = carried;
    for (InventoryController* supply : copy) {
        // Taken out of the hands before FireRemove, so OnTick never follows a supply that has been
        // given up. The saved kinds are left alone for CreatePlayerInventories.
        carried.erase(std::find(carried.begin(), carried.end(), supply));
        supply->FireRemove();
    }
}

}  // namespace bellhop::level
