/*
 * Raises the play's events and keeps the lists of spots and units that the rest of the level looks
 * things up in. Each Fire method hands its arguments to one private listener slot, the same slot
 * the matching event accessor in the header exposes. Spots come in through AddItem and are then
 * found by scanning that list, so the order of adding decides which of several matches wins. A
 * unit's handle from AddUnit is also its key in CustomerRoomMap, which is why removing the unit
 * clears both.
 */
#include "level/GameManager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "core/ActionExtentions.h"
#include "core/Log.h"
#include "level/entity/EntityController.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/unit/PlayerView.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"

namespace bellhop::level {

using core::ActionExtentions;

// Members are built in declaration order, so the saved game is loaded before _money receives its
// reference to this manager.
GameManager::GameManager(const game::GameConfig& config) : _model(game::GameModel::Load(config)) {}

// Defaulted here because the header only forward-declares GameModel, and the unique_ptr needs the
// complete type to delete it.
GameManager::~GameManager() = default;

void GameManager::FireAddGameProgress(const glm::vec3& position, int32_t progressDelta) {
    ActionExtentions::SafeInvoke(_addGameProgress, position, progressDelta);
}

void GameManager::FireProgressChanged(int32_t progress) {
    ActionExtentions::SafeInvoke(_progressChanged, progress);
}

void GameManager::FireLevelChanged(int32_t lvl) {
    ActionExtentions::SafeInvoke(_levelChanged, lvl);
}

void GameManager::FireAreaPurchased(AreaController* area) {
    ActionExtentions::SafeInvoke(_areaPurchased, area);
}

void GameManager::FireFlyToRemoveCash(const glm::vec3& endPosition) {
    ActionExtentions::SafeInvoke(_flyToRemoveCash, endPosition);
}

void GameManager::FireNotificationNeedLvl(const glm::vec3& itemPosition, int32_t lvl) {
    ActionExtentions::SafeInvoke(_onNotificationNeedLvl, itemPosition, lvl);
}

void GameManager::FireElevatorPurchased() {
    ActionExtentions::SafeInvoke(_elevatorPurchased);
}

void GameManager::FirePlayerTryDropInventory(ItemToiletController* item) {
    ActionExtentions::SafeInvoke(_onPlayerTryDropInventory, item);
}

void GameManager::FirePlayersHudOpen(bool value) {
    ActionExtentions::SafeInvoke(_onPlayersHudOpen, value);
}

void GameManager::FireTryShowInterstitial() {
    ActionExtentions::SafeInvoke(_onTryShowInterstitial);
}

void GameManager::RemoveStaff(const HiredUnit* unit) {
    // Drops every entry equal to the pointer and keeps the order of the rest. This invalidates
    // iterators, so don't call it from a loop over Staff.
    Staff.erase(std::remove(Staff.begin(), Staff.end(), unit), Staff.end());
}

void GameManager::FireDoorOpened(const glm::vec3& position) {
    ActionExtentions::SafeInvoke(_doorOpened, position);
}

void GameManager::FireCabineOutOfPaper(ItemToiletController* cabine) {
    ActionExtentions::SafeInvoke(_cabineOutOfPaper, cabine);
}

// Listeners get a reference to the caller's object, so one that needs the change later must copy
// it.
void GameManager::FireMoneyChanged(const MoneyChange& change) {
    ActionExtentions::SafeInvoke(_moneyChanged, change);
}

GameManager::UnitHandle GameManager::AddUnit(UnitController* unit) {
    return _units.Add(unit);
}

void GameManager::RemoveUnit(UnitHandle unit) {
    // A stale handle fails here, so the room map is touched only when a listed unit really left.
    if (_units.Remove(unit)) {
        CustomerRoomMap.Remove(unit);
    }
}

RoomController* GameManager::CustomerRoom(UnitHandle customer) const {
    // The unit is checked first, so a leftover map entry can't give a departed customer a room.
    return FindUnit(customer) ? CustomerRoomMap.Get(customer) : nullptr;
}

void GameManager::FireStepRefused(const StepRefused& refused) {
    ActionExtentions::SafeInvoke(_stepRefused, refused);
}

void GameManager::FireGuideSwitched(bool on) {
    ActionExtentions::SafeInvoke(_guideSwitched, on);
}

void GameManager::FireLevelUpHudRequested(int32_t reward) {
    ActionExtentions::SafeInvoke(_levelUpHudRequested, reward);
}

void GameManager::FireHotelsHudRequested() {
    ActionExtentions::SafeInvoke(_hotelsHudRequested);
}

void GameManager::FireRoomUpgraded(RoomController* room) {
    ActionExtentions::SafeInvoke(_roomUpgraded, room);
}

void GameManager::AddItem(ItemController* item) {
    if (!item || std::find(_items.begin(), _items.end(), item) != _items.end()) {
        return;
    }
    // Listed before the event is raised, so a listener already finds the spot in Items().
    _items.push_back(item);
    ActionExtentions::SafeInvoke(_itemAdded, item);
}

void GameManager::RemoveItem(ItemController* item) {
    // One erase is enough, since AddItem refuses duplicates.
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it != _items.end()) {
        _items.erase(it);
    }
}

bool GameManager::AreaMatch(int32_t targetArea, int32_t itemArea) {
    // Target -1 matches a spot in area 3; target 2 matches only area 2, not a spot whose own area
    // is -1.
    return targetArea == -1 || targetArea == itemArea;
}

ItemController* GameManager::FindUsedItem(int32_t targetArea, ItemType targetItem) const {
    for (ItemController* item : _items) {
        if (item->Type() == targetItem && AreaMatch(targetArea, item->Area)) {
            return item;
        }
    }
    return nullptr;
}

ItemController* GameManager::FindClosestUsedItem(const glm::vec3& position) const {
    for (ItemController* item : _items) {
        // With radius 2, a spot at distance 1.9 matches and one at exactly 2 does not.
        if (glm::distance(item->Transform()->position(), position) < item->Radius()) {
            return item;
        }
    }
    return nullptr;
}

EntityController* GameManager::FindClosestEntity(float radius, const glm::vec3& position) const {
    for (EntityController* entity : Entities) {
        if (glm::distance(entity->Transform()->position(), position) < radius) {
            return entity;
        }
    }
    return nullptr;
}

ItemController* GameManager::FindClosestUsedItem() const {
    return FindClosestUsedItem(PlayerPosition());
}

EntityController* GameManager::FindClosestEntity(float radius) const {
    return FindClosestEntity(radius, PlayerPosition());
}

glm::vec3 GameManager::PlayerPosition() const {
    // Player and its view must be set before either lookup without a position is called.
    return Player->View()->transform()->position();
}

void GameManager::LogAreaNotFound(int32_t number) {
    core::Log::Error("Error. Area " + std::to_string(number) + " not found");
}

}  // namespace bellhop::level
