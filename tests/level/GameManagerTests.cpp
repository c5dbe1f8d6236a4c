/*
 * Exercises GameManager as the shared registry of a running level: its lists of spots, places and
 * units, and the events it raises. Spot and place lookups walk their list in insertion order and
 * return the first match, even where the method name says closest. Units are reached through
 * handles, which stop resolving once the unit is removed, and room bookings are keyed by the same
 * handles. The lists hold plain pointers to objects the tests own. Listeners subscribe through an
 * event accessor, and the matching Fire method passes them its arguments.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "level/GameManager.h"
#include "level/LevelTestSupport.h"
#include "level/item/ItemController.h"
#include "platform/LogSink.h"
#include "platform/scene/GameObject.h"
#include "records/GameModel.h"

namespace bellhop::level {
namespace {

using testing::PlaceAt;
using testing::SavedGameFixture;

// A spot on a detached scene object at a position.
struct Spot {
    Spot(const glm::vec3& position, float radius, ItemType type, int32_t area = 0)
        : object("Spot"), item(object.transform(), radius, type) {
        object.transform()->SetPosition(position);
        item.Area = area;
    }
    // Declared before item because members are built in declaration order and item is constructed
    // from this object's transform.
    platform::GameObject object;
    ItemController item;
};

class GameManagerTest : public SavedGameFixture {
protected:
    // The manager loads the saved record in its constructor, so the base fixture is set up first;
    // teardown runs in the reverse order.
    void SetUp() override {
        SavedGameFixture::SetUp();
        manager = std::make_unique<GameManager>(config);
    }
    void TearDown() override {
        manager.reset();
        SavedGameFixture::TearDown();
    }

    std::unique_ptr<GameManager> manager;
};

// Keeps the announced pointers in order, so a repeated announcement shows up as an additional
// element.
struct AddedLog {
    std::vector<ItemController*> added;
    void OnAdded(ItemController* item) { added.push_back(item); }
};

// On empty lists the lookups return null instead of failing. Area -1 asks for a spot in whichever
// area it lies.
TEST_F(GameManagerTest, LoadsTheSavedGameAndStartsEmpty) {
    EXPECT_EQ(manager->Model()->Cash, 100);
    EXPECT_EQ(manager->Model()->Hotel, 2);
    EXPECT_TRUE(manager->Items().empty());
    EXPECT_TRUE(manager->Rooms.empty());
    EXPECT_TRUE(manager->AreasMap.Empty());
    EXPECT_EQ(manager->FindUsedItem(-1, ItemType::Clean), nullptr);
    EXPECT_EQ(manager->FindClosestUsedItem(glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(manager->FindClosestEntity(3.0f, glm::vec3(0.0f)), nullptr);

    // Saved before the second manager is constructed, as that is when the record is read.
    game::GameModel saved;
    saved.Cash = 12345;
    saved.Hotel = 3;
    saved.Save();
    GameManager next(config);
    EXPECT_EQ(next.Model()->Cash, 12345) << "every play starts from the saved record";
    EXPECT_EQ(next.Model()->Hotel, 3);
}

TEST_F(GameManagerTest, AddingASpotTwiceAnnouncesItOnce) {
    Spot a({0, 0, 0}, 1.0f, ItemType::BuyUpdate);
    Spot b({5, 0, 0}, 1.0f, ItemType::BuyUpdate);
    AddedLog log;
    manager->ITEM_ADDED().Add(&log, &AddedLog::OnAdded);

    // The third call offers a spot that is already listed, so both the log and the list keep two
    // entries.
    manager->AddItem(&a.item);
    manager->AddItem(&b.item);
    manager->AddItem(&a.item);
    EXPECT_EQ(log.added, (std::vector<ItemController*>{&a.item, &b.item}));
    EXPECT_EQ(manager->Items(), (std::vector<ItemController*>{&a.item, &b.item}));

    // The second removal finds nothing and changes nothing. Adding the spot again puts it at the
    // end, which matters because lookups follow list order.
    manager->RemoveItem(&a.item);
    manager->RemoveItem(&a.item);
    EXPECT_EQ(manager->Items(), (std::vector<ItemController*>{&b.item}));
    manager->AddItem(&a.item);
    EXPECT_EQ(log.added.size(), 3u) << "a spot offered again after removal is announced again";
    EXPECT_EQ(manager->Items(), (std::vector<ItemController*>{&b.item, &a.item}));
}

// Both spots reach the origin with their radius of 1, at distances 0.8 and 0.1. The farther one
// was added first and wins, so the order of AddItem calls decides which of two overlapping spots
// is used.
TEST_F(GameManagerTest, TheFirstListedSpotInReachWinsOverANearerOne) {
    Spot far({0.8f, 0, 0}, 1.0f, ItemType::CashPile);
    Spot near({0.1f, 0, 0}, 1.0f, ItemType::BuyUpdate);
    manager->AddItem(&far.item);
    manager->AddItem(&near.item);
    EXPECT_EQ(manager->FindClosestUsedItem(glm::vec3(0.0f)), &far.item);
    manager->RemoveItem(&far.item);
    EXPECT_EQ(manager->FindClosestUsedItem(glm::vec3(0.0f)), &near.item);
}

TEST_F(GameManagerTest, EachSpotIsReachedStrictlyInsideItsOwnRadius) {
    Spot small({0, 0, 2}, 0.5f, ItemType::Clean);
    Spot wide({0, 0, 2}, 2.0f, ItemType::Clean);
    manager->AddItem(&small.item);
    manager->AddItem(&wide.item);
    EXPECT_EQ(manager->FindClosestUsedItem(glm::vec3(0, 0, 0)), nullptr)
        << "exactly at the wide spot's radius is not on it";
    EXPECT_EQ(manager->FindClosestUsedItem(glm::vec3(0, 0, 0.01f)), &wide.item);
    EXPECT_EQ(manager->FindClosestUsedItem(glm::vec3(0, 0, 1.6f)), &small.item);
    EXPECT_EQ(manager->FindClosestUsedItem(glm::vec3(0, 3.0f, 2)), nullptr)
        << "distances are measured in three dimensions";
}

// The three spots share one position, so only type, area and list order can tell them apart.
TEST_F(GameManagerTest, UsedSpotsMatchTypeAndAreaInListOrder) {
    Spot area1Clean({0, 0, 0}, 1.0f, ItemType::Clean, 1);
    Spot area2Cash({0, 0, 0}, 1.0f, ItemType::CashPile, 2);
    Spot area2Clean({0, 0, 0}, 1.0f, ItemType::Clean, 2);
    manager->AddItem(&area1Clean.item);
    manager->AddItem(&area2Cash.item);
    manager->AddItem(&area2Clean.item);

    struct Case {
        int32_t area;
        ItemType type;
        ItemController* found;
    };
    // Area -1 matches every area and so yields the first spot of the type. Any other number has to
    // match exactly: a cash pile exists in area 2, but asking for one in area 1 gives null.
    const Case cases[] = {
        {-1, ItemType::Clean, &area1Clean.item},   {2, ItemType::Clean, &area2Clean.item},
        {1, ItemType::Clean, &area1Clean.item},    {3, ItemType::Clean, nullptr},
        {-1, ItemType::CashPile, &area2Cash.item}, {1, ItemType::CashPile, nullptr},
        {-1, ItemType::DropInventory, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->FindUsedItem(c.area, c.type), c.found)
            << "area " << c.area << " type " << static_cast<int>(c.type);
    }
}

// The place at distance 3 is skipped for radius 3, and the one at 2.9 is returned ahead of the one
// at 0.5 because it is listed earlier. With radius 0.4 even the nearest lies outside, which gives
// null.
TEST_F(GameManagerTest, PlacesAreFoundStrictlyInsideTheRadiusInRegistryOrder) {
    PlaceAt exactly({3, 0, 0}, "Exactly");
    PlaceAt inside({0, 0, 2.9f}, "Inside");
    PlaceAt nearer({0.5f, 0, 0}, "Nearer");
    manager->Entities = {&exactly, &inside, &nearer};
    EXPECT_EQ(manager->FindClosestEntity(3.0f, glm::vec3(0.0f)), &inside)
        << "a place exactly at the radius is not found; the first one inside is";
    EXPECT_EQ(manager->FindClosestEntity(0.4f, glm::vec3(0.0f)), nullptr);
}

// LogAreaNotFound is static, so this test needs neither a manager nor the saved game fixture.
TEST(GameManagerAreaTest, AMissingAreaIsReportedByItsNumber) {
    // FindArea writes this line when no area of the map has the number.
    core::testing::LogCapture capture;
    GameManager::LogAreaNotFound(7);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, platform::LogLevel::Error);
    EXPECT_EQ(capture.lines[0].text, "Error. Area 7 not found");
}

// Writes every event it hears as text.
struct EventRecorder {
    std::vector<std::string> heard;
    // The cast to int drops fractions, so the test fires whole-number positions to keep the
    // recorded text exact.
    static std::string Vec(const glm::vec3& v) {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) +
               "," + std::to_string(static_cast<int>(v.z));
    }
    void AddGameProgress(glm::vec3 p, int32_t d) {
        heard.push_back("progress+" + Vec(p) + ":" + std::to_string(d));
    }
    void ProgressChanged(int32_t p) { heard.push_back("progress=" + std::to_string(p)); }
    void LevelChanged(int32_t l) { heard.push_back("level=" + std::to_string(l)); }
    // Handlers that take a pointer record only whether it is null and never follow it, so the
    // events can be fired without building a real area, item or room.
    void AreaPurchased(AreaController* a) { heard.push_back(a ? "area" : "area:null"); }
    void FlyToRemoveCash(glm::vec3 p) { heard.push_back("fly:" + Vec(p)); }
    void NeedLvl(glm::vec3 p, int32_t l) {
        heard.push_back("need:" + Vec(p) + ":" + std::to_string(l));
    }
    void ElevatorPurchased() { heard.push_back("elevator"); }
    void TryDrop(ItemToiletController* item) { heard.push_back(item ? "drop" : "drop:null"); }
    void PlayersHud(bool open) { heard.push_back(open ? "players:open" : "players:closed"); }
    void Interstitial() { heard.push_back("interstitial"); }
    void LevelUpHud(int32_t reward) { heard.push_back("levelup:" + std::to_string(reward)); }
    void HotelsHud() { heard.push_back("hotels"); }
    void RoomUpgradeHud(RoomController* room) {
        heard.push_back(room ? "upgrade" : "upgrade:null");
    }
};

TEST_F(GameManagerTest, EachFireRaisesItsOwnEventWithItsArguments) {
    // Nothing listens yet: raising is harmless.
    EXPECT_NO_THROW({
        manager->FireAddGameProgress({1, 2, 3}, 4);
        manager->FireLevelChanged(2);
        manager->FireElevatorPurchased();
        manager->FireTryShowInterstitial();
    });

    // Subscribing only now means the four calls above leave no trace in the recorded list.
    EventRecorder r;
    manager->ADD_GAME_PROGRESS().Add(&r, &EventRecorder::AddGameProgress);
    manager->PROGRESS_CHANGED().Add(&r, &EventRecorder::ProgressChanged);
    manager->LEVEL_CHANGED().Add(&r, &EventRecorder::LevelChanged);
    manager->AREA_PURCHASED().Add(&r, &EventRecorder::AreaPurchased);
    manager->FLY_TO_REMOVE_CASH().Add(&r, &EventRecorder::FlyToRemoveCash);
    manager->ON_NOTIFICATION_NEED_LVL().Add(&r, &EventRecorder::NeedLvl);
    manager->ELEVATOR_PURCHASED().Add(&r, &EventRecorder::ElevatorPurchased);
    manager->ON_PLAYER_TRY_DROP_INVENTORY().Add(&r, &EventRecorder::TryDrop);
    manager->ON_PLAYERS_HUD_OPEN().Add(&r, &EventRecorder::PlayersHud);
    manager->ON_TRY_SHOW_INTERSTITIAL().Add(&r, &EventRecorder::Interstitial);
    manager->LEVEL_UP_HUD_REQUESTED().Add(&r, &EventRecorder::LevelUpHud);
    manager->HOTELS_HUD_REQUESTED().Add(&r, &EventRecorder::HotelsHud);
    manager->ROOM_UPGRADED().Add(&r, &EventRecorder::RoomUpgradeHud);

    manager->FireAddGameProgress({1, 2, 3}, 4);
    manager->FireProgressChanged(17);
    manager->FireLevelChanged(3);
    manager->FireAreaPurchased(nullptr);
    manager->FireFlyToRemoveCash({7, 0, -2});
    manager->FireNotificationNeedLvl({0, 1, 0}, 5);
    manager->FireElevatorPurchased();
    manager->FirePlayerTryDropInventory(nullptr);
    manager->FirePlayersHudOpen(true);
    manager->FirePlayersHudOpen(false);
    manager->FireTryShowInterstitial();
    manager->FireLevelUpHudRequested(250);
    manager->FireHotelsHudRequested();
    manager->FireRoomUpgraded(nullptr);

    // One ordered list covers all the events, so an event that reached the wrong listener, fired
    // twice or lost an argument would break the comparison.
    EXPECT_EQ(r.heard,
              (std::vector<std::string>{"progress+1,2,3:4", "progress=17", "level=3", "area:null",
                                        "fly:7,0,-2", "need:0,1,0:5", "elevator", "drop:null",
                                        "players:open", "players:closed", "interstitial",
                                        "levelup:250", "hotels", "upgrade:null"}));
}

// The first listener removes itself from inside its own callback. It is subscribed ahead of the
// second, so a removal that shifted the list under the running loop would make the second miss
// level 2. The first hears one change, the second hears both.
TEST_F(GameManagerTest, AListenerMayLeaveWhileTheLevelChangeIsRaised) {
    struct Once {
        GameManager* manager;
        int calls = 0;
        void OnLevel(int32_t) {
            ++calls;
            manager->LEVEL_CHANGED().Remove(this, &Once::OnLevel);
        }
    };
    Once first{manager.get()};
    EventRecorder second;
    manager->LEVEL_CHANGED().Add(&first, &Once::OnLevel);
    manager->LEVEL_CHANGED().Add(&second, &EventRecorder::LevelChanged);
    manager->FireLevelChanged(2);
    manager->FireLevelChanged(3);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.heard, (std::vector<std::string>{"level=2", "level=3"}));
}

// Units are only ever compared and looked up here, never used, so any
// distinct addresses stand in for them.
struct FakeUnits {
    // Each 16-byte slot gives one unit address at its start and one room address 8 bytes in, so
    // unit 1 is at byte 16 and room 1 at byte 24 and none coincide. Indexes run from 0 to 3.
    alignas(std::max_align_t) char storage[4][16] = {};
    UnitController* operator[](int i) { return reinterpret_cast<UnitController*>(storage[i]); }
    RoomController* Room(int i) { return reinterpret_cast<RoomController*>(storage[i] + 8); }
};

// Removing a unit also drops its booking, so CustomerRoom cannot return a room for a customer who
// has gone. FindHandle does the reverse lookup and gives the null handle for a unit no longer
// listed.
TEST_F(GameManagerTest, AGoneCustomerIsNotFoundEvenWhenANewOneTakesItsSlot) {
    FakeUnits units;
    const GameManager::UnitHandle first = manager->AddUnit(units[0]);
    manager->CustomerRoomMap.Set(first, units.Room(0));
    EXPECT_EQ(manager->FindUnit(first), units[0]);
    EXPECT_EQ(manager->CustomerRoom(first), units.Room(0));

    manager->RemoveUnit(first);
    EXPECT_EQ(manager->FindUnit(first), nullptr);
    EXPECT_EQ(manager->CustomerRoom(first), nullptr);
    EXPECT_FALSE(manager->CustomerRoomMap.Contains(first)) << "its booking went with it";

    // The next customer reuses the slot: the old handle still finds nothing.
    const GameManager::UnitHandle second = manager->AddUnit(units[1]);
    manager->CustomerRoomMap.Set(second, units.Room(1));
    EXPECT_NE(second, first);
    EXPECT_EQ(manager->FindUnit(first), nullptr);
    EXPECT_EQ(manager->CustomerRoom(first), nullptr);
    EXPECT_EQ(manager->CustomerRoom(second), units.Room(1));
    EXPECT_EQ(manager->FindHandle(units[1]), second);
    EXPECT_TRUE(manager->FindHandle(units[0]).IsNull());

    // Removing a stale handle touches nobody else's booking.
    manager->RemoveUnit(first);
    // Two units were added and one was removed, and the repeated removal with the old handle
    // leaves the count at 1.
    EXPECT_EQ(manager->UnitCount(), 1u);
    EXPECT_EQ(manager->CustomerRoom(second), units.Room(1));
}

// Both bad calls throw before the list changes, so the count still reflects the one valid unit. A
// default-constructed handle is the null handle, and looking it up returns null rather than
// throwing.
TEST_F(GameManagerTest, ListingANullOrAListedUnitIsAnError) {
    FakeUnits units;
    EXPECT_THROW(manager->AddUnit(nullptr), platform::BellhopError);
    manager->AddUnit(units[2]);
    EXPECT_THROW(manager->AddUnit(units[2]), platform::BellhopError);
    EXPECT_EQ(manager->UnitCount(), 1u);
    EXPECT_EQ(manager->FindUnit({}), nullptr) << "the null handle finds nothing";
}

}  // namespace
}  // namespace bellhop::level
