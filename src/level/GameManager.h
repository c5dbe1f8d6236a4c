#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/OneListener.h"
#include "level/item/ItemType.h"
#include "platform/Object.h"
#include "utilities/OrderedMap.h"

namespace bellhop::game {
class GameConfig;
class GameModel;
}  // namespace bellhop::game

namespace bellhop::level {

class AreaController;
class ElevatorController;
class EntityController;
class ItemController;
class ItemToiletController;
class PlayerController;
class ReceptionController;
class RoomController;
class ToiletController;
class UnitController;
class UtilityController;

// The hub of one play of a hotel: the live saved game, the registries of the
// hotel's places (filled by the level modules at the start of play, emptied
// by them at its end; the modules own the controllers), the interaction
// spots on offer, the events through which places, modules and HUDs talk,
// and the lookups units use to find a room, a toilet, a spot, a place or an
// area. Every lookup walks its registry in stored order and returns the
// first match; none sorts by distance.
class GameManager : public platform::Object, public platform::IDisposable {
public:
    template <typename... Args>
    using Listener = core::OneListener<Args...>;
    template <typename... Args>
    using EventOf = core::Event<core::OneListener<Args...>>;

    // Loads the saved game into Model and starts with empty registries.
    explicit GameManager(const game::GameConfig& config);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager() override;

    // Does nothing: the play state uninstalls the manager instead.
    void Dispose() override {}

    // Events. Each Fire method raises its event with its arguments and
    // nothing else; without listeners nothing happens.

    // A purchase or the room upgrade screen granted progress at a position.
    EventOf<glm::vec3, int32_t> ADD_GAME_PROGRESS() {
        return EventOf<glm::vec3, int32_t>(_addGameProgress);
    }
    // One progress point arrived: the hotel's new progress.
    EventOf<int32_t> PROGRESS_CHANGED() { return EventOf<int32_t>(_progressChanged); }
    // The hotel's new level.
    EventOf<int32_t> LEVEL_CHANGED() { return EventOf<int32_t>(_levelChanged); }
    EventOf<AreaController*> AREA_PURCHASED() { return EventOf<AreaController*>(_areaPurchased); }
    // A payment step: cash flies from the player to the position.
    EventOf<glm::vec3> FLY_TO_REMOVE_CASH() { return EventOf<glm::vec3>(_flyToRemoveCash); }
    EventOf<ItemController*> ITEM_ADDED() { return EventOf<ItemController*>(_itemAdded); }
    // The player stands on a spot whose level is not reached yet.
    EventOf<glm::vec3, int32_t> ON_NOTIFICATION_NEED_LVL() {
        return EventOf<glm::vec3, int32_t>(_onNotificationNeedLvl);
    }
    EventOf<> ELEVATOR_PURCHASED() { return EventOf<>(_elevatorPurchased); }
    // The idle player is at a toilet cabin that is out of paper.
    EventOf<ItemToiletController*> ON_PLAYER_TRY_DROP_INVENTORY() {
        return EventOf<ItemToiletController*>(_onPlayerTryDropInventory);
    }
    // The players screen opened (true) or closed (false).
    EventOf<bool> ON_PLAYERS_HUD_OPEN() { return EventOf<bool>(_onPlayersHudOpen); }
    EventOf<> ON_TRY_SHOW_INTERSTITIAL() { return EventOf<>(_onTryShowInterstitial); }
    // The player stepped onto the elevator's spot: the hotels screen opens.
    EventOf<> ON_ELEVATOR_ENTERED() { return EventOf<>(_onElevatorEntered); }

    void FireAddGameProgress(const glm::vec3& position, int32_t progressDelta);
    void FireProgressChanged(int32_t progress);
    void FireLevelChanged(int32_t lvl);
    void FireAreaPurchased(AreaController* area);
    void FireFlyToRemoveCash(const glm::vec3& endPosition);
    void FireNotificationNeedLvl(const glm::vec3& itemPosition, int32_t lvl);
    void FireElevatorPurchased();
    void FirePlayerTryDropInventory(ItemToiletController* item);
    void FirePlayersHudOpen(bool value);
    void FireTryShowInterstitial();
    void FireElevatorEntered();

    // The spots on offer, in the order they were added.
    const std::vector<ItemController*>& Items() const { return _items; }
    // Offers a spot: appended and announced with ITEM_ADDED, unless it is
    // already on offer (then nothing happens).
    void AddItem(ItemController* item);
    // Withdraws a spot if it is on offer.
    void RemoveItem(ItemController* item);

    // The live saved game of this play; owned by the manager.
    game::GameModel* Model() const { return _model.get(); }

    // Registries, filled by the play state and the level modules; none owns
    // what it lists.
    PlayerController* Player = nullptr;
    ReceptionController* Reception = nullptr;
    // Scene order.
    std::vector<RoomController*> Rooms;
    std::vector<ToiletController*> Toilets;
    // Areas by their configuration's target level, in the order added.
    utilities::OrderedMap<int32_t, AreaController*> AreasMap;
    ElevatorController* Elevator = nullptr;
    // Rooms, toilet blocks and the utility room, in the order of play start.
    std::vector<EntityController*> Entities;
    UtilityController* Utility = nullptr;
    // The room each customer on its way to or in a room was given.
    utilities::OrderedMap<UnitController*, RoomController*> CustomerRoomMap;

    // Lookups.

    // The first spot of the given type in a matching area, or nullptr.
    ItemController* FindUsedItem(int32_t targetArea, ItemType targetItem) const;
    // Any area (-1) or exactly the spot's own.
    static bool AreaMatch(int32_t targetArea, int32_t itemArea);
    // The first spot closer to the position than its own radius, or nullptr.
    ItemController* FindClosestUsedItem(const glm::vec3& position) const;
    // The first place whose transform is closer to the position than radius,
    // or nullptr.
    EntityController* FindClosestEntity(float radius, const glm::vec3& position) const;

    // The same two measured from the player's view.
    ItemController* FindClosestUsedItem() const;
    EntityController* FindClosestEntity(float radius) const;

    // The lookups below read the place controllers: a room's IsAvailable
    // flag, a toilet block's Model(), an area's View()->Config(). They are
    // templates only so that this header needs no controller headers; call
    // them without template arguments.

    // The first room the reception may book, or nullptr.
    template <typename TRoom = RoomController>
    TRoom* FindAvailableRoom() const {
        for (TRoom* room : Rooms) {
            if (room->IsAvailable) {
                return room;
            }
        }
        return nullptr;
    }

    // The first bought toilet block of the area, or nullptr.
    template <typename TToilet = ToiletController>
    TToilet* FindToilet(int32_t area) const {
        for (TToilet* toilet : Toilets) {
            if (toilet->Model()->IsPurchased && toilet->Model()->Area == area) {
                return toilet;
            }
        }
        return nullptr;
    }

    // The first area, in map order, with that number; without one, an
    // error line names the number and nullptr is returned.
    template <typename TArea = AreaController>
    TArea* FindArea(int32_t number) const {
        for (const auto& [targetLvl, area] : AreasMap) {
            if (area->View()->Config()->Number == number) {
                return area;
            }
        }
        LogAreaNotFound(number);
        return nullptr;
    }

    static void LogAreaNotFound(int32_t number);

private:
    glm::vec3 PlayerPosition() const;

    Listener<glm::vec3, int32_t> _addGameProgress;
    Listener<int32_t> _progressChanged;
    Listener<int32_t> _levelChanged;
    Listener<AreaController*> _areaPurchased;
    Listener<glm::vec3> _flyToRemoveCash;
    Listener<ItemController*> _itemAdded;
    Listener<glm::vec3, int32_t> _onNotificationNeedLvl;
    Listener<> _elevatorPurchased;
    Listener<ItemToiletController*> _onPlayerTryDropInventory;
    Listener<bool> _onPlayersHudOpen;
    Listener<> _onTryShowInterstitial;
    Listener<> _onElevatorEntered;

    std::vector<ItemController*> _items;
    std::unique_ptr<game::GameModel> _model;
};

}  // namespace bellhop::level
