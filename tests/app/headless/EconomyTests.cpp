#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "ads/ADRewardMessage.h"
#include "ads/ADRewardType.h"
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
#include "level/reception/ReceptionController.h"
#include "level/room/RoomController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "records/GameModel.h"

namespace bellhop::app {
namespace {

using platform::StoredSettings;

// Money on the first hotel (scene 2, so its places are Hotel2...): piles,
// buy spots, the progress they grant and the level-up reward, played on the
// real content by the scripts under tests/fixtures/scripts/hotel1/.
class Economy : public testing::HeadlessGame {
protected:
    // The money the report accounts for: where it came from must equal where
    // it is.
    static void ExpectMoneyBalances(const nlohmann::json& report) {
        const int64_t in =
            report["opening"].get<int64_t>() + report["fees"]["entrance"].get<int64_t>() +
            report["fees"]["stay"].get<int64_t>() + report["fees"]["toilet"].get<int64_t>() +
            report["level_rewards"].get<int64_t>();
        const int64_t out = report["cash"].get<int64_t>() + report["piles"].get<int64_t>() +
                            report["in_flight"].get<int64_t>() + report["spent"].get<int64_t>();
        EXPECT_EQ(in, out) << report.dump();
    }

    // Plays a script frame by frame in process, calling onFrame with the game
    // manager after every frame it exists in.
    void Play(float seconds, const std::string& script,
              const std::function<void(const level::GameManager&)>& onFrame) {
        Play(seconds, script,
             [&](GameRuntime&, const level::GameManager& manager) { onFrame(manager); });
    }
    void Play(float seconds, const std::string& script,
              const std::function<void(GameRuntime&, const level::GameManager&)>& onFrame) {
        GameRuntime runtime(RunOptions(7));
        VirtualStick stick(ScriptedInput::StickSettings());
        ScriptedInput input(Script(script), stick);
        runtime.Start();
        while (runtime.gameSeconds() + 1e-6 < seconds) {
            input.BeforeFrame(runtime);
            stick.Update(runtime.events());
            runtime.Frame(HeadlessRunner::kStep);
            input.AfterFrame();
            const core::Context* context = runtime.GameContext();
            if (const auto* manager = context ? context->Find<level::GameManager>() : nullptr) {
                onFrame(runtime, *manager);
            }
        }
    }
};

TEST_F(Economy, WalkingOverAPileMovesAllOfItIntoTheBalance) {
    // More in the reception's pile than it shows in packs.
    Prepare([](StoredSettings& store) {
        store.SetString("CashHotel2Reception0", "37");
        store.SetString("CashHotel2Room0", "23");
    });
    // Standing on the reception's pile only.
    nlohmann::json report = Run(4.2f, Script("hotel1/collect_piles.json"));
    EXPECT_EQ(report["cash"], 20 + 37) << report["position"].dump();
    EXPECT_EQ(report["collected"], 37);
    EXPECT_EQ(report["piles"], 23);
    EXPECT_EQ(Text("CashHotel2Reception0"), "0");
    EXPECT_EQ(Text("CashHotel2Room0"), "23");
    ExpectMoneyBalances(report);

    // On to room 0's pile.
    Prepare([](StoredSettings& store) {
        store.DeleteAll();
        store.SetString("CashHotel2Reception0", "37");
        store.SetString("CashHotel2Room0", "23");
    });
    report = Run(7.0f, Script("hotel1/collect_piles.json"));
    EXPECT_EQ(report["cash"], 20 + 37 + 23) << report["position"].dump();
    EXPECT_EQ(Model()["Cash"], 80) << "the balance is saved";
    EXPECT_EQ(report["collected"], 60);
    EXPECT_EQ(report["piles"], 0);
    EXPECT_EQ(Text("CashHotel2Room0"), "0");
    EXPECT_EQ(report["opening"], 80) << "balance and piles when play began";
    ExpectMoneyBalances(report);
}

TEST_F(Economy, ABuySpotPaysAtMostTenAFrameAndItsProgressArrivesPointByPoint) {
    // One point short of level 1's target (6): room 1's purchase completes it.
    Prepare([](StoredSettings& store) {
        SaveCash(store, 100);
        store.SetInt("HotelProgress2", 5);
    });
    int64_t lastCash = -1;
    int32_t lastProgress = 5;
    int largestStep = 0;
    int payingFrames = 0;
    int boughtFrame = -1;
    int frame = 0;
    int progressFrame = -1;
    std::vector<std::string> barTexts;
    int32_t secondTarget = 0;
    Play(12.0f, "hotel1/buy_room1.json",
         [&](GameRuntime& runtime, const level::GameManager& manager) {
             ++frame;
             // What the progress bar says, whenever it says something new.
             const platform::GameObject* bar = runtime.world().persistentScene()->Find(
                 "Game/Canvas/GamePlayHud/Level/Bar/Progress");
             const std::string text = bar ? bar->GetComponent<platform::Text>()->text() : "";
             if (barTexts.empty() || barTexts.back() != text) {
                 barTexts.push_back(text);
             }
             secondTarget = runtime.GameContext()->Get<level::LevelView>()->MaxProgress(2);
             const int64_t cash = manager.Model()->Cash;
             if (lastCash >= 0 && cash < lastCash) {
                 largestStep = std::max(largestStep, static_cast<int>(lastCash - cash));
                 ++payingFrames;
             }
             lastCash = cash;
             if (boughtFrame < 0 && manager.Model()->LoadPlaceIsPurchased("Hotel2Room1")) {
                 boughtFrame = frame;
                 EXPECT_EQ(manager.Model()->LoadProgress(), 5) << "the point is still on its way";
             }
             const int32_t progress = manager.Model()->LoadProgress();
             EXPECT_LE(progress - lastProgress, 1) << "one point at a time";
             if (progress > lastProgress && progressFrame < 0) {
                 progressFrame = frame;
             }
             lastProgress = progress;
         });
    EXPECT_EQ(largestStep, 10);
    EXPECT_EQ(payingFrames, 4) << "room 1 costs 40";
    ASSERT_GT(boughtFrame, 0) << "room 1 was not bought";
    // A sprite is 1.75 s in the air.
    EXPECT_GE(progressFrame - boughtFrame, 100);
    EXPECT_EQ(lastProgress, 6);
    EXPECT_EQ(Int("HotelLvl2"), 2) << "the target of level 1 was reached";
    // From the first frame of play: the progress and the target of the level,
    // never "MAX" below the last level (4).
    EXPECT_GT(secondTarget, 6);
    EXPECT_EQ(barTexts, (std::vector<std::string>{"5/6", "6/" + std::to_string(secondTarget)}));
}

// Each payment step ticks a little higher as the price nears paid; the step
// that pays it chimes.
TEST_F(Economy, PaymentTicksRiseTowardsThePaidPriceAndThePurchaseChimes) {
    Prepare([](StoredSettings& store) { SaveCash(store, 100); });
    std::vector<float> pitches;
    int64_t ticks = 0;
    int64_t chimesWhenPaid = -1;
    Play(12.0f, "hotel1/buy_room1.json", [&](const level::GameManager& manager) {
        const platform::Audio* audio = platform::Audio::Current();
        if (audio->Played("Payment") > ticks) {
            ticks = audio->Played("Payment");
            pitches.push_back(audio->LastPitch("Payment"));
        }
        if (chimesWhenPaid < 0 && manager.Model()->LoadPlaceIsPurchased("Hotel2Room1")) {
            chimesWhenPaid = audio->Played("Purchase");
        }
    });
    // Room 1 costs 40, paid 10 a frame: a quarter, a half, three quarters, all.
    ASSERT_EQ(pitches.size(), 4u);
    const float expected[] = {1.0f, 1.2f, 1.4f, 1.6f};
    for (size_t i = 0; i < pitches.size(); ++i) {
        EXPECT_NEAR(pitches[i], expected[i], 1e-4f) << "step " << i;
    }
    EXPECT_EQ(chimesWhenPaid, 1);
}

TEST_F(Economy, TheLevelUpPopUpPaysTheCompletedAreasRewardOnce) {
    Prepare([](StoredSettings& store) {
        SaveCash(store, 100);
        store.SetInt("HotelProgress2", 5);
    });
    // Closed once, then pressed where the pop-up was.
    nlohmann::json report = Run(14.0f, Script("hotel1/buy_room1_level_up.json"));
    EXPECT_EQ(report["level"], 2) << report["position"].dump();
    EXPECT_EQ(report["progress"], 6);
    EXPECT_EQ(report["spent"], 40);
    // Area 1's reward for completing level 1.
    EXPECT_EQ(report["level_rewards"], 150);
    EXPECT_EQ(report["cash"], 100 - 40 + 150);
    EXPECT_EQ(Model()["Cash"], 210);
    EXPECT_EQ(Text("LvlHotel2Room1"), "<absent>") << "bought, not upgraded";
    ExpectMoneyBalances(report);
}

// Room 0's first upgrade waits for the progress of the first purchase.
void SaveRoom1Bought(StoredSettings& store) {
    store.SetInt("IsPurchasedHotel2Room1", 1);
    store.SetInt("HotelProgress2", 1);
}

TEST_F(Economy, AnUpgradeOpensTheLookScreenWhereAChoiceIsSavedAndGrantsProgress) {
    Prepare([](StoredSettings& store) {
        SaveCash(store, 100);
        SaveRoom1Bought(store);
    });
    // Look 1 asks for a rewarded video (none is ready: the screen stays),
    // then look 0 is taken.
    nlohmann::json report = Run(8.3f, Script("hotel1/pick_look.json"));
    EXPECT_EQ(Int("LvlHotel2Room0"), 1) << report["position"].dump();
    EXPECT_EQ(report["spent"], 30);
    EXPECT_EQ(Int("VisualIndexHotel2Room0"), -1) << "nothing chosen through the ad button";
    // The game closed with the screen still open: the upgrade's progress was
    // booked at once.
    EXPECT_EQ(Int("HotelProgress2"), 1 + 1);

    Prepare([](StoredSettings& store) {
        store.DeleteAll();
        SaveCash(store, 100);
        SaveRoom1Bought(store);
        store.SetInt("VisualIndexHotel2Room0", 2);
    });
    report = Run(11.5f, Script("hotel1/pick_look.json"));
    EXPECT_EQ(Int("VisualIndexHotel2Room0"), 0) << "look 0 chosen and saved";
    EXPECT_EQ(report["progress"], 1 + 1) << "room 0's upgrade grants 1";
    ExpectMoneyBalances(report);
}

// Twenty minutes of guests with the player cleaning every dirty room,
// collecting the piles in turn, buying and upgrading rooms 0 and 1 (taking
// look 0 each time), buying the lobby's toilet block and closing every
// level-up pop-up: at every report the money that came in
// (the opening money, every fee, every level reward) is where the report
// says it went, to the unit.
TEST_F(Economy, MoneyIsConservedOverALongRun) {
    Prepare([](StoredSettings& store) {
        SaveCash(store, 30);
        store.SetInt("LvlHotel2Reception0", 2);
    });
    GameRuntime runtime(RunOptions(5));
    runtime.Start();
    // The reception's pile, room 0's pile and upgrade spot, room 1's buy spot
    // and pile, the lobby block's buy spot and pile, as the places say.
    std::vector<glm::vec3> stops;
    size_t stop = 0;
    int checks = 0;
    nlohmann::ordered_json report;
    for (int frame = 0; frame < 20 * 60 * 60; ++frame) {
        runtime.Frame(HeadlessRunner::kStep);
        auto* manager =
            runtime.GameContext() ? runtime.GameContext()->Find<level::GameManager>() : nullptr;
        if (!manager || !manager->Player) {
            continue;
        }
        level::PlayerController* player = manager->Player;
        if (stops.empty()) {
            const level::ItemController* spots[] = {
                manager->Reception->ItemCashPile(), manager->Rooms[0]->ItemCashPile(),
                manager->Rooms[0]->ItemBuyUpdate(), manager->Rooms[1]->ItemBuyUpdate(),
                manager->Rooms[1]->ItemCashPile(),  manager->Toilets[0]->ItemBuyUpdate(),
                manager->Toilets[0]->ItemCashPile()};
            for (const level::ItemController* spot : spots) {
                stops.push_back(spot->Transform()->position());
            }
        }
        // Every 3 s the player moves on to the next stop, whatever it was
        // doing; in between, an idle player goes to any room that needs
        // cleaning.
        if (frame % 180 == 0) {
            player->View()->NavAgent()->Warp(stops[stop++ % stops.size()]);
            player->SwitchToState(std::make_unique<level::PlayerIdleState>());
        } else if (dynamic_cast<level::PlayerIdleState*>(player->CurrentState())) {
            if (level::ItemController* spot = manager->FindUsedItem(-1, level::ItemType::Clean)) {
                player->View()->NavAgent()->Warp(spot->Transform()->position());
                player->SwitchToState(std::make_unique<level::PlayerIdleState>());
            }
        }
        RestockCabin(*manager);
        if (platform::GameObject* close =
                runtime.world().persistentScene()->Find("Game/Canvas/LevelUpHud/Panel/Close");
            close && close->activeInHierarchy()) {
            runtime.events().ClickPath(runtime.world(), "Game/Canvas/LevelUpHud/Panel/Close");
        }
        if (platform::GameObject* look =
                runtime.world().persistentScene()->Find("Game/Canvas/RoomUpgradeHud/Slots/Slot0");
            look && look->activeInHierarchy()) {
            runtime.events().ClickPath(runtime.world(), "Game/Canvas/RoomUpgradeHud/Slots/Slot0");
        }
        if (frame % 60 == 0) {
            report = GameReport::Build(runtime, 0.0);
            ExpectMoneyBalances(report);
            ++checks;
            if (::testing::Test::HasFailure()) {
                FAIL() << "at frame " << frame;
            }
        }
    }
    report = GameReport::Build(runtime, 0.0);
    RecordProperty("report", report.dump());
    ExpectMoneyBalances(report);
    EXPECT_GT(checks, 1000);
    // Money really moved in every way the report counts.
    EXPECT_GT(report["fees"]["entrance"].get<int64_t>(), 0);
    EXPECT_GT(report["fees"]["stay"].get<int64_t>(), 0);
    EXPECT_GT(report["fees"]["toilet"].get<int64_t>(), 0);
    EXPECT_GT(report["collected"].get<int64_t>(), 0);
    EXPECT_GE(report["spent"].get<int64_t>(), 40 + 60) << "room 1 and the lobby block at least";
    EXPECT_NE(std::find(report["bought"].begin(), report["bought"].end(), "Hotel2WC1"),
              report["bought"].end());
    EXPECT_GE(report["level"].get<int>(), 2);
    EXPECT_GT(report["level_rewards"].get<int64_t>(), 0);
}

// A watched video goes to the slot whose ad button asked for it, and a
// reward of another kind to none.
TEST_F(Economy, ALookBehindAVideoIsTakenWhenTheVideoHasBeenWatched) {
    Prepare([](StoredSettings& store) {
        SaveCash(store, 100);
        SaveRoom1Bought(store);
    });
    int published = 0;
    std::string shownLvl;
    Play(11.5f, "hotel1/pick_look_ad.json",
         [&](GameRuntime& runtime, const level::GameManager& manager) {
             const platform::GameObject* lvl =
                 runtime.world().persistentScene()->Find("Game/Canvas/RoomUpgradeHud/Level");
             if (shownLvl.empty() && lvl && lvl->activeInHierarchy()) {
                 shownLvl = lvl->GetComponent<platform::Text>()->text();
             }
             const float now = manager.Player ? platform::Time::GameTime() : 0.0f;
             // The script pressed look 2's ad button at 8 s.
             if (published == 0 && now >= 8.5f) {
                 ads::ADManager::Instance().ADMessenger().Publish(
                     ads::ADRewardMessage(nullptr, ads::ADRewardType::cash));
                 ++published;
                 EXPECT_EQ(game::GameModel::LoadPlaceVisualIndex("Hotel2Room0"), 0)
                     << "a shop reward is not a room's";
             } else if (published == 1 && now >= 9.0f) {
                 ads::ADManager::Instance().ADMessenger().Publish(
                     ads::ADRewardMessage(nullptr, ads::ADRewardType::room));
                 ++published;
             }
         });
    EXPECT_EQ(published, 2);
    EXPECT_EQ(shownLvl, "等级 2") << "room 0's new level 1, counted from 1";
    EXPECT_EQ(Int("VisualIndexHotel2Room0"), 2);
    EXPECT_EQ(Int("HotelProgress2"), 1 + 1) << "the upgrade's progress flew in";
}

}  // namespace
}  // namespace bellhop::app
