#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "app/headless/HeadlessGame.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerIdleState.h"
#include "level/room/RoomController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameModel.h"

namespace bellhop::app {
namespace {

using platform::StoredSettings;

// The first hotel's guests, reception, rooms and toilet blocks, played on
// the real content by the scripts under tests/fixtures/scripts/hotel1/.
// The first hotel is scene 2, so its places are Hotel2...
class CoreLoop : public testing::HeadlessGame {
protected:
    // Each run of a script starts from a fresh save.
    nlohmann::json RunFresh(float seconds, const std::string& script) {
        Prepare([](StoredSettings& store) { store.DeleteAll(); });
        return Run(seconds, Script(script));
    }
    static std::string Where(const nlohmann::json& report) {
        return "the player ended at " + report["position"].dump();
    }
};

TEST_F(CoreLoop, GuestPaysEntranceAtTheDeskAndStayInTheRoomWhichCleaningFrees) {
    // Until the stay is over nothing is in the room's pile.
    nlohmann::json report = RunFresh(14.0f, "hotel1/checkin_stay_clean.json");
    EXPECT_EQ(Text("CashHotel2Reception0"), "5")
        << "room 0's entrance fee at level 0 goes into the reception pile; " << Where(report);
    EXPECT_EQ(Text("CashHotel2Room0"), "<absent>");
    EXPECT_EQ(report["fees"]["entrance"], 5);

    // The guest slept for room 0's 8 seconds; the player waits on the
    // east cleaning spot, which is worked first.
    report = RunFresh(25.5f, "hotel1/checkin_stay_clean.json");
    EXPECT_EQ(Text("CashHotel2Room0"), "10") << "room 0's stay fee; " << Where(report);
    EXPECT_EQ(Int("IsUsedHotel2Room0"), 1) << "dirty until both spots are cleaned";
    EXPECT_EQ(report["fees"]["stay"], 10);

    report = RunFresh(32.0f, "hotel1/checkin_stay_clean.json");
    EXPECT_EQ(Int("IsUsedHotel2Room0"), 0) << "both spots cleaned; " << Where(report);
    EXPECT_EQ(Text("CashHotel2Room0"), "10");
    EXPECT_EQ(report["stuck"], 0);

    // No toilet is bought: the guest walks back down the jetty and is
    // out of view, served, about ten seconds after the stay.
    report = RunFresh(45.0f, "hotel1/checkin_stay_clean.json");
    EXPECT_GE(report["guests_served"], 1) << "the guest found no toilet and left";
    EXPECT_EQ(report["stuck"], 0);
}

TEST_F(CoreLoop, BuySpotTakesTheExactPriceAndNeverMoreThanTheBalance) {
    // Room 1 costs 40: 100 leaves 60; 25 is not enough and stays unsaved.
    struct Case {
        int cash;
        int cashAfter;
        bool bought;
    };
    for (const Case& c : {Case{100, 60, true}, Case{25, 0, false}}) {
        SCOPED_TRACE(c.cash);
        Prepare([&](StoredSettings& store) { SaveCash(store, c.cash); });
        nlohmann::json report = Run(11.0f, Script("hotel1/buy_room1.json"));
        EXPECT_EQ(Model()["Cash"], c.cashAfter) << Where(report);
        EXPECT_EQ(Int("IsPurchasedHotel2Room1", 0), c.bought ? 1 : 0);
        const auto& bought = report["bought"];
        EXPECT_EQ(std::find(bought.begin(), bought.end(), "Hotel2Room1") != bought.end(), c.bought);
        // A fresh store for the next case.
        Prepare([](StoredSettings& store) { store.DeleteAll(); });
    }
}

// Hears the game manager's word that a room was upgraded, as the look
// screen's side does.
struct UpgradeListener : platform::Object {
    std::vector<std::string> upgraded;
    void OnRoomUpgraded(level::RoomController* room) { upgraded.push_back(room->Model()->ID); }
};

TEST_F(CoreLoop, UpgradeOnTheBuySpotRaisesTheRoomALevelAndSaysSo) {
    // Room 0's level 1 costs 30 and needs the progress of the first
    // purchase (room 1), so that room 1 comes first.
    Prepare([](StoredSettings& store) {
        SaveCash(store, 100);
        store.SetInt("HotelProgress2", 1);
    });
    GameRuntime runtime(RunOptions(7));
    VirtualStick stick(ScriptedInput::StickSettings());
    ScriptedInput input(Script("hotel1/upgrade_room0.json"), stick);
    UpgradeListener listener;
    level::GameManager* manager = nullptr;
    int64_t cashBefore = 100;
    int64_t largestStep = 0;
    int payingFrames = 0;
    runtime.Start();
    while (runtime.gameSeconds() < 9.0) {
        input.BeforeFrame(runtime);
        stick.Update(runtime.events());
        runtime.Frame(HeadlessRunner::kStep);
        input.AfterFrame();
        if (!manager && runtime.GameContext()) {
            if ((manager = runtime.GameContext()->Find<level::GameManager>())) {
                manager->ROOM_UPGRADED().Add(&listener, &UpgradeListener::OnRoomUpgraded);
            }
        }
        if (manager) {
            const int64_t step = cashBefore - manager->Model()->Cash;
            largestStep = std::max(largestStep, step);
            payingFrames += step > 0 ? 1 : 0;
            cashBefore = manager->Model()->Cash;
        }
    }
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(largestStep, 10) << "at most 10 a frame";
    EXPECT_EQ(payingFrames, 3) << "30 paid over three frames";
    EXPECT_EQ(listener.upgraded, std::vector<std::string>{"Hotel2Room0"});
    EXPECT_EQ(manager->Model()->Cash, 70);
    EXPECT_EQ(manager->Rooms[0]->Model()->Lvl, 1);
    EXPECT_EQ(manager->Rooms[0]->Model()->StayFee, 15) << "level 1's fees from now on";
    manager->ROOM_UPGRADED().Remove(&listener, &UpgradeListener::OnRoomUpgraded);
    EXPECT_EQ(game::GameModel::LoadPlaceLvl("Hotel2Room0"), 1) << "saved at once";
}

TEST_F(CoreLoop, BoughtToiletBlockIsVisitedAndACabinRunsOutOfPaper) {
    // Three receptionists and two rooms send guests on their own; cabin 0
    // has one visit of paper left.
    Prepare([](StoredSettings& store) {
        SaveCash(store, 100);
        store.SetInt("HotelProgress2", 1);
        store.SetInt("IsPurchasedHotel2Room1", 1);
        store.SetInt("LvlHotel2Reception0", 3);
        store.SetInt("VisitsCountHotel2WC1DropInventory0", 4);
    });
    nlohmann::json report = Run(60.0f, Script("hotel1/buy_toilet1.json"));
    EXPECT_EQ(Int("IsPurchasedHotel2WC1"), 1) << Where(report);
    EXPECT_EQ(Model()["Cash"], 40) << "the block costs 60";
    EXPECT_EQ(Int("VisitsCountHotel2WC1DropInventory0"), 5) << "out of paper at 5 visits";
    EXPECT_GE(Int("VisitsCountHotel2WC1DropInventory1", 0), 1)
        << "the next guest takes the next cabin";
    const int visits = 1 + Int("VisitsCountHotel2WC1DropInventory1", 0) +
                       Int("VisitsCountHotel2WC1DropInventory2", 0);
    EXPECT_EQ(Text("CashHotel2WC1"), std::to_string(5 * visits)) << "5 a visit, into the block";
    EXPECT_EQ(report["fees"]["toilet"], 5 * visits);
    EXPECT_EQ(report["fees"]["entrance"], 5 + 6)
        << "receptionists checked both rooms' guests in (room 0 takes 5, room 1 6)";
    EXPECT_EQ(report["stuck"], 0);
}

TEST_F(CoreLoop, PlayBuildsTheLevelTableAndFindsPlacesNearThePlayer) {
    GameRuntime runtime(RunOptions(3));
    runtime.Start();
    level::GameManager* manager = nullptr;
    for (int frame = 0; frame < 600 && !manager; ++frame) {
        runtime.Frame(HeadlessRunner::kStep);
        manager =
            runtime.GameContext() ? runtime.GameContext()->Find<level::GameManager>() : nullptr;
    }
    ASSERT_NE(manager, nullptr);
    const auto* levelView = runtime.GameContext()->Get<level::LevelView>();
    // Area 1: room 0 (0 + 2 upgrades), room 1 (1 + 2), the lobby block (1);
    // area 2: rooms 2 and 3 (3 each) and its block (1); area 3: rooms 4 and
    // 5. The targets add up area by area.
    EXPECT_EQ(levelView->MaxProgress(1), 6);
    EXPECT_EQ(levelView->MaxProgress(2), 13);
    EXPECT_EQ(levelView->MaxProgress(3), 19);
    EXPECT_EQ(levelView->MaxLevels(), 4);
    EXPECT_EQ(manager->AreasMap.Size(), 3u);
    EXPECT_EQ(manager->Rooms.size(), 6u);
    EXPECT_EQ(manager->Toilets.size(), 2u);
    // Room 0 stands at (-8, 10.2), the lobby's toilet block at the middle of
    // its cabins, (7.6, 4.6).
    const level::EntityController* near =
        manager->FindClosestEntity(3.0f, glm::vec3(-8.0f, 0.0f, 9.0f));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near, static_cast<const level::EntityController*>(manager->Rooms[0]));
    EXPECT_EQ(manager->FindClosestEntity(3.0f, glm::vec3(7.0f, 0.0f, 3.0f)),
              static_cast<const level::EntityController*>(manager->Toilets[0]));
    EXPECT_EQ(manager->FindClosestEntity(3.0f, glm::vec3(0.0f, 0.0f, 0.0f)), nullptr)
        << "nothing of the lobby's centre is a place the camera turns for";
}

// Half an hour of guests with every area-1 place working: the player is put
// on every dirty cleaning spot, and out-of-paper cabins are refilled as the
// supply run would. Every guest either left or is still somewhere whose
// timer runs; no unit stops getting closer to where it goes.
TEST_F(CoreLoop, HalfAnHourOfGuestsLeavesNobodyStuck) {
    Prepare([](StoredSettings& store) {
        SaveCash(store, 0);
        store.SetInt("IsPurchasedHotel2Room1", 1);
        store.SetInt("IsPurchasedHotel2WC1", 1);
        store.SetInt("LvlHotel2Reception0", 3);
    });
    GameRuntime runtime(RunOptions(11));
    runtime.Start();
    int64_t lastServed = 0;
    int minutesWithoutGuests = 0;
    for (int frame = 0; frame < 30 * 60 * 60; ++frame) {
        runtime.Frame(HeadlessRunner::kStep);
        auto* manager =
            runtime.GameContext() ? runtime.GameContext()->Find<level::GameManager>() : nullptr;
        if (!manager || !manager->Player) {
            continue;
        }
        level::PlayerController* player = manager->Player;
        const bool idle = dynamic_cast<level::PlayerIdleState*>(player->CurrentState()) != nullptr;
        if (idle) {
            if (level::ItemController* spot = manager->FindUsedItem(-1, level::ItemType::Clean)) {
                player->View()->NavAgent()->Warp(spot->Transform()->position());
                player->SwitchToState(std::make_unique<level::PlayerIdleState>());
            }
        }
        RestockCabin(*manager);
        if (frame % 3600 == 3599) {
            const nlohmann::ordered_json report = GameReport::Build(runtime, 0.0);
            ASSERT_EQ(report["stuck"], 0) << "minute " << frame / 3600 + 1;
            const int64_t served = report["guests_served"];
            minutesWithoutGuests = served > lastServed ? 0 : minutesWithoutGuests + 1;
            ASSERT_LT(minutesWithoutGuests, 2)
                << "guests stopped leaving at minute " << frame / 3600 + 1;
            lastServed = served;
        }
    }
    const nlohmann::ordered_json report = GameReport::Build(runtime, 0.0);
    EXPECT_GT(report["guests_served"].get<int64_t>(), 100);
    EXPECT_GT(report["fees"]["toilet"].get<int64_t>(), 0);
}

}  // namespace
}  // namespace bellhop::app
