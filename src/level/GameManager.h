#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/OneListener.h"
#include "level/GuestStats.h"
#include "level/cash/CashLedger.h"
#include "level/cash/MoneyChange.h"
#include "level/cash/MoneyRunner.h"
#include "level/guide/SpotWait.h"
#include "level/item/ItemType.h"
#include "platform/Object.h"
#include "utilities/HandleTable.h"
#include "utilities/OrderedMap.h"

namespace bellhop::game {
class GameConfig;
class GameModel;
}  // namespace bellhop::game

namespace bellhop::level {

class AreaController;
class ElevatorController;
class EntityController;
class HiredUnit;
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
    // A unit of this play (customer, receptionist, staff figure) by handle.
    using UnitHandle = utilities::Handle<UnitController>;

    // Loads the saved game into Model and starts with empty registries.
    explicit GameManager(const game::GameConfig& config);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager() override;

    // Does nothing: the play state uninstalls the manager instead.
    void Dispose() override {}

    // Which play of the run this is (1, 2, ...): a new hotel's manager may
    // live at the address of the one before it, so a play is told from the
    // last by this number, never by the manager's address.
    uint64_t PlayNumber() const { return _playNumber; }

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
    // A door swung open at a position (a toilet cabin's, the elevator's).
    EventOf<glm::vec3> DOOR_OPENED() { return EventOf<glm::vec3>(_doorOpened); }
    // A guest used up a cabin's paper: it is closed until paper comes.
    EventOf<ItemToiletController*> CABINE_OUT_OF_PAPER() {
        return EventOf<ItemToiletController*>(_cabineOutOfPaper);
    }
    // Money moved: raised by the money runner once per applied change,
    // after the models, the ledger, the counters and the save are done.
    EventOf<const MoneyChange&> MONEY_CHANGED() {
        return EventOf<const MoneyChange&>(_moneyChanged);
    }
    // Screen requests: the one way up from the level to the screens. A
    // place, a spot state or a module never opens a screen itself; it raises
    // one of these, and the screens of the play (ui::PlayScreens) open it.
    // Without a listener nothing opens.

    // A level was completed: the level-up pop-up with the level's reward,
    // paid when the pop-up is closed.
    EventOf<int32_t> LEVEL_UP_HUD_REQUESTED() { return EventOf<int32_t>(_levelUpHudRequested); }
    // The player is on the elevator's spot: the hotels screen.
    EventOf<> HOTELS_HUD_REQUESTED() { return EventOf<>(_hotelsHudRequested); }
    // A room reached its next level: the room upgrade screen for that room
    // (where the player picks its look; closing it grants the upgrade's
    // progress).
    EventOf<RoomController*> ROOM_UPGRADED() { return EventOf<RoomController*>(_roomUpgraded); }
    // The player stepped on a buy-or-upgrade spot that takes nothing from
    // them now (a level or progress to reach, no cash, a place at its last
    // level): the spot's tag says why; a sound may answer it too.
    EventOf<const StepRefused&> STEP_REFUSED() { return EventOf<const StepRefused&>(_stepRefused); }
    // The settings screen switched the guide to the next action on (true)
    // or off.
    EventOf<bool> GUIDE_SWITCHED() { return EventOf<bool>(_guideSwitched); }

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
    void FireDoorOpened(const glm::vec3& position);
    void FireCabineOutOfPaper(ItemToiletController* cabine);
    void FireMoneyChanged(const MoneyChange& change);
    void FireLevelUpHudRequested(int32_t reward);
    void FireHotelsHudRequested();
    void FireRoomUpgraded(RoomController* room);
    void FireStepRefused(const StepRefused& refused);
    void FireGuideSwitched(bool on);

    // The spots on offer, in the order they were added.
    const std::vector<ItemController*>& Items() const { return _items; }
    // Offers a spot: appended and announced with ITEM_ADDED, unless it is
    // already on offer (then nothing happens).
    void AddItem(ItemController* item);
    // Withdraws a spot if it is on offer.
    void RemoveItem(ItemController* item);

    // The live saved game of this play; owned by the manager.
    game::GameModel* Model() const { return _model.get(); }

    // The one path of every change of money (see MoneyRunner).
    MoneyRunner& Money() { return _money; }
    const MoneyRunner& Money() const { return _money; }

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
    // The hired helpers (cleaners, loaders), bought or not, listed by the
    // modules that own them.
    std::vector<HiredUnit*> Staff;
    // Takes a helper off Staff, if listed.
    void RemoveStaff(const HiredUnit* unit);
    // The room each customer on its way to or in a room was given, by the
    // customer's handle. Read it through CustomerRoom, which answers
    // nullptr for a customer that is gone.
    utilities::OrderedMap<UnitHandle, RoomController*> CustomerRoomMap;

    // Units. Customers and staff come and go all game long, so nobody but
    // their creator keeps a pointer to one: whoever creates a unit lists it
    // here and keeps the handle; everyone else keeps the handle and asks
    // FindUnit, which answers nullptr once the unit is gone.

    // Lists a unit; a null or already listed unit is an error.
    UnitHandle AddUnit(UnitController* unit);
    // Takes the unit off (its creator does, before freeing it), with its
    // entry in CustomerRoomMap. A stale handle changes nothing.
    void RemoveUnit(UnitHandle unit);
    // The unit, or nullptr when the handle is null or the unit is gone.
    UnitController* FindUnit(UnitHandle unit) const { return _units.Get(unit); }
    // The handle of a listed unit, or the null handle.
    UnitHandle FindHandle(const UnitController* unit) const { return _units.Find(unit); }
    size_t UnitCount() const { return _units.Size(); }
    // The room booked for a customer that is still here, or nullptr.
    RoomController* CustomerRoom(UnitHandle customer) const;

    // What the guests did and paid in this play, for the run's report.
    GuestStats Stats;

    // Where this play's money came from and went.
    CashLedger Ledger;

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
        for (const auto& [targetLvl, controller] : AreasMap) {
            // Seen as TArea, so the area's class need only be complete where
            // this is used.
            TArea* area = controller;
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
    Listener<glm::vec3> _doorOpened;
    Listener<ItemToiletController*> _cabineOutOfPaper;
    Listener<const MoneyChange&> _moneyChanged;
    Listener<int32_t> _levelUpHudRequested;
    Listener<> _hotelsHudRequested;
    Listener<RoomController*> _roomUpgraded;
    Listener<const StepRefused&> _stepRefused;
    Listener<bool> _guideSwitched;

    std::vector<ItemController*> _items;
    utilities::HandleTable<UnitController> _units;
    std::unique_ptr<game::GameModel> _model;
    static inline uint64_t _plays = 0;
    uint64_t _playNumber = ++_plays;
    MoneyRunner _money{*this};
};

}  // namespace bellhop::level
