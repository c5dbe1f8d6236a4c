#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Autopilot.h"
#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/MoneyCheck.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "app/headless/HeadlessGame.h"
#include "platform/animation/Animator.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::app {
namespace {

using platform::StoredSettings;

// Each hotel played on its real content with every place bought and the
// reception staffed, so the guests come, check in, sleep, visit the toilets
// and leave with nobody at the controls: every room of each floor plan must
// be reached.
struct LaterHotel {
    int scene;
    int areas;
    int rooms;
    int toilets;
    int cleaners;
};

class LaterHotels : public testing::HeadlessGame, public ::testing::WithParamInterface<LaterHotel> {
protected:
    void BuyEverything(const LaterHotel& h) {
        Prepare([&h](StoredSettings& store) {
            const std::string hotel = "Hotel" + std::to_string(h.scene);
            store.SetString("model", R"({"Player":0,"Cash":0,"Hotel":)" + std::to_string(h.scene) +
                                         R"(,"IsNoAds":false,"InventoryTypes":[],)"
                                         R"("JoystickVisibility":false})");
            store.SetInt("HotelLvl" + std::to_string(h.scene), h.areas + 1);
            auto buy = [&](const std::string& kind, int from, int to) {
                for (int n = from; n <= to; ++n) {
                    store.SetInt("IsPurchased" + hotel + kind + std::to_string(n), 1);
                }
            };
            buy("Area", 2, h.areas);
            buy("Room", 1, h.rooms - 1);
            buy("WC", 1, h.toilets);
            buy("Cleaner", 1, h.cleaners);
            buy("Loader", 1, 2);
            buy("Utility", 0, 0);
            store.SetInt("Lvl" + hotel + "Reception0", 3);
        });
    }
};

TEST_P(LaterHotels, PlayWithNobodyStuckAndGuestsServed) {
    const LaterHotel h = GetParam();
    BuyEverything(h);
    nlohmann::json report = Run(150.0f);
    ASSERT_EQ(report["hotel"], h.scene) << report.dump();
    EXPECT_EQ(report["level"], h.areas + 1) << report.dump();
    EXPECT_EQ(report["stuck"], 0) << report.dump();
    EXPECT_GE(report["guests_served"], 4) << report.dump();
    EXPECT_GT(report["fees"]["entrance"], 0) << report.dump();
    EXPECT_GT(report["fees"]["stay"], 0) << report.dump();
    EXPECT_GT(report["fees"]["toilet"], 0) << "no guest reached a toilet; " << report.dump();

    // Every room and toilet block of the floor plan is a place of the hotel,
    // and every room is reached: a guest who slept there left its fee on
    // the room's cash pile.
    const std::string hotel = "Hotel" + std::to_string(h.scene);
    int rooms = 0;
    int toilets = 0;
    for (const auto& id : report["bought"]) {
        const std::string place = id.get<std::string>();
        rooms += place.starts_with(hotel + "Room") ? 1 : 0;
        toilets += place.starts_with(hotel + "WC") ? 1 : 0;
    }
    EXPECT_EQ(rooms, h.rooms);
    EXPECT_EQ(toilets, h.toilets);
    for (int n = 0; n < h.rooms; ++n) {
        const std::string cash = Text("Cash" + hotel + "Room" + std::to_string(n));
        EXPECT_NE(cash, "<absent>") << "no guest ever slept in room " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, LaterHotels,
                         ::testing::Values(LaterHotel{2, 3, 6, 2, 3}, LaterHotel{3, 4, 11, 3, 2},
                                           LaterHotel{4, 4, 15, 4, 3}),
                         [](const auto& info) {
                             return "Scene" + std::to_string(info.param.scene);
                         });

// Half an hour of the lodge from a fresh save standing in it, played by the
// autopilot: at every game minute the money adds up and nobody is stuck,
// and by the end the hotel has come a good way (the balance report has its
// fourth level at about 25 minutes).
using Lodge = testing::HeadlessGame;

TEST_F(Lodge, HalfAnHourFromAFreshSaveKeepsTheMoneyAndNobodyIsStuck) {
    Prepare([](StoredSettings& store) {
        store.SetString("model", R"({"Player":0,"Cash":0,"Hotel":3,"IsNoAds":false,)"
                                 R"("InventoryTypes":[],"JoystickVisibility":false})");
    });
    // Nothing is drawn: the figures only keep time, as in a headless run.
    const platform::Animator::PosesScope posesOff(false);
    GameRuntime runtime(RunOptions(3));
    VirtualStick stick(ScriptedInput::StickSettings());
    Autopilot pilot(stick);
    runtime.Start();
    const auto framesPerMinute = static_cast<int64_t>(60.0f / HeadlessRunner::kStep + 0.5f);
    nlohmann::ordered_json report;
    for (int minute = 1; minute <= 30; ++minute) {
        for (int64_t frame = 0; frame < framesPerMinute; ++frame) {
            pilot.PlayFrame(runtime, HeadlessRunner::kStep);
        }
        SCOPED_TRACE("game minute " + std::to_string(minute));
        report = GameReport::Build(runtime, 0.0);
        ASSERT_EQ(report["hotel"], 3) << report.dump(2);
        ASSERT_EQ(testing::MoneyImbalance(report), 0) << report.dump(2);
        ASSERT_EQ(report["stuck"], 0) << report.dump(2);
    }
    EXPECT_GE(report["level"].get<int>(), 4) << report.dump(2);
    EXPECT_GT(report["fees"]["toilet"].get<int64_t>(), 0) << report.dump(2);
}

}  // namespace
}  // namespace bellhop::app
