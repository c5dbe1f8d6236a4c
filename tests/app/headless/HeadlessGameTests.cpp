/*
 * Plays the real game headless for a few seconds and checks what it leaves behind. A test may
 * first write stored keys through Prepare; Run then steps the game for the given game time and
 * returns a JSON report. The report tells how the play went, while Model, Int and Text read back
 * what was stored. So Prepare has to come before Run, and stored values are read after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/headless/HeadlessGame.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/LoginManager.h"

namespace bellhop::app {
namespace {

using platform::StoredSettings;
using testing::HeadlessGame;

TEST_F(HeadlessGame, FirstStartStoresAFreshRecordInTheFirstHotel) {
    nlohmann::json report = Run(3.0f);
    nlohmann::json model = Model();
    EXPECT_EQ(model["Hotel"], 2);
    EXPECT_EQ(model["Cash"], report["cash"]);
    EXPECT_EQ(model["Player"], 0);
    EXPECT_EQ(Int("login_days"), -1) << "nothing counted on a first start";
    EXPECT_NE(Text("login_date"), "<absent>");
    EXPECT_EQ(report["hotel"], 2);
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["frames"], 180);
    EXPECT_NEAR(report["game_seconds"].get<double>(), 3.0, 1e-6);
}

TEST_F(HeadlessGame, LoginDaysCountWholeDaysSinceTheLastCountedStart) {
    struct Case {
        int hoursAgo;
        int storedDays;
        int expectedDays;
        bool dateMoves;
    };
    // Only whole days count: 10 hours is none, so count and date stay; 30 hours is one, so 3
    // becomes 4; 50 hours is two, which breaks the row of days and puts the count back to 1.
    const Case cases[] = {{10, 3, 3, false}, {30, 3, 4, true}, {50, 3, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursAgo);
        const std::string before = HoursAgo(c.hoursAgo);
        Prepare([&](StoredSettings& store) {
            store.SetString("login_date", before);
            store.SetInt("login_days", c.storedDays);
        });
        Run(0.5f);
        EXPECT_EQ(Int("login_days"), c.expectedDays);
        // The stored date must change exactly when a day was counted; moving it on a same-day
        // start would keep pushing the next day away.
        EXPECT_EQ(Text("login_date") != before, c.dateMoves);
    }
}

TEST_F(HeadlessGame, SavedNoAdsLeavesOnlyRewardedVideosInTheReportsAdCounts) {
    for (const bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "no ads" : "ads");
        Prepare([noAds](StoredSettings& store) {
            store.SetString("model", std::string(R"({"Player":0,"Cash":20,"Hotel":2,"IsNoAds":)") +
                                         (noAds ? "true" : "false") +
                                         R"(,"InventoryTypes":[],"JoystickVisibility":false})");
        });
        // A method that was not called may be missing from the report, so the checks below read it
        // with a default of 0.
        const nlohmann::json ads = Run(80.0f)["ads"];
        for (const char* method : {"loadBannerAd", "LoadNativeExpressAd", "loadFloatIconAd"}) {
            if (noAds) {
                EXPECT_EQ(ads.value(method, 0), 0) << method;
            } else {
                EXPECT_GE(ads.value(method, 0), 1) << method;
            }
        }
        EXPECT_GE(ads.value("loadRewardAd", 0), 1) << "videos stay";
    }
}

TEST_F(HeadlessGame, SavedHotelOutsideTheBuildIsClampedAndStored) {
    // The build holds the launch scene, Gameplay and three hotels (2 to 4).
    struct Case {
        int saved;
        int played;
    };
    // Scenes 0 and 1 are not hotels, so both go up to 2; 3 is in range and stays; 7 comes down to
    // the last hotel, 4.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{3, 3}, Case{7, 4}}) {
        SCOPED_TRACE(c.saved);
        Prepare([&](StoredSettings& store) {
            store.SetString(
                "model", R"({"Player":0,"Cash":5,"Hotel":)" + std::to_string(c.saved) +
                             R"(,"IsNoAds":false,"InventoryTypes":[],"JoystickVisibility":false})");
        });
        nlohmann::json report = Run(1.0f);
        EXPECT_EQ(Model()["Hotel"], c.played);
        EXPECT_EQ(report["hotel"], c.played);
        EXPECT_EQ(Model()["Cash"], 5) << "the rest of the record is kept";
    }
}

TEST_F(HeadlessGame, CorruptRecordStartsFreshAndKeepsEveryOtherKey) {
    Prepare([](StoredSettings& store) {
        // The text breaks off after a readable Cash of 12, so a reader that kept the part before
        // the error would show up as 12 below.
        store.SetString("model", "{\"Cash\": 12, broken");
        store.SetInt("HotelLvl2", 2);
        store.SetInt("HotelProgress2", 17);
        store.SetInt("IsPurchasedHotel2Room1", 1);
        store.SetString("CashHotel2Room1", "40");
    });
    nlohmann::json report = Run(1.0f);
    EXPECT_EQ(Model()["Hotel"], 2);
    EXPECT_NE(Model()["Cash"], 12);
    // Level and progress live under their own keys, not in the record, so they outlast its loss.
    // The keys end in 2 because the fresh record starts in hotel 2.
    EXPECT_EQ(report["level"], 2);
    EXPECT_EQ(report["progress"], 17);
    EXPECT_EQ(Int("HotelLvl2"), 2);
    EXPECT_EQ(Int("IsPurchasedHotel2Room1"), 1);
    EXPECT_EQ(Text("CashHotel2Room1"), "40");
}

// The player starts at the lobby's centre facing the entrance; the reception
// desk stands 2.7 m ahead (its near edge), the lobby's west wall 12 m to the
// left. Holding the stick walks the player until something solid is in the
// way.
TEST_F(HeadlessGame, ScriptedStickWalksThePlayerAndWallsStopIt) {
    struct Case {
        const char* name;
        const char* script;
        // Expected end position on the floor. The player turns towards the
        // stick while it starts walking, so the end point drifts sideways by
        // up to a metre; along the walk it must end at the obstacle.
        float x, z, xTolerance, zTolerance;
    };
    // Ahead is +z and left is -x. The player's centre stops about half a metre short of an
    // obstacle: 2.7 m to the desk gives 2.2, and 12 m to the wall gives -11.5.
    const Case cases[] = {
        {"no input stays at the start", "[]", 0.0f, 0.0f, 0.001f, 0.001f},
        {"up stops in front of the desk",
         R"([{"at": 0.5, "stick": [0, 1]}, {"at": 4.5, "stick": [0, 0]}])", 0.0f, 2.2f, 1.0f, 0.3f},
        {"left stops at the lobby's west wall",
         R"([{"at": 0.5, "stick": [-1, 0]}, {"at": 6.0, "stick": [0, 0]}])", -11.5f, 0.0f, 0.3f,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run outlasts the last stick release at 6.0 s, so the position is read with the
        // player at rest.
        nlohmann::json report = Run(6.5f, InputScript::Parse(c.script, "test script"));
        const auto position = report["position"].get<std::vector<float>>();
        ASSERT_EQ(position.size(), 3u);
        EXPECT_NEAR(position[0], c.x, c.xTolerance);
        EXPECT_NEAR(position[1], 0.0f, 0.05f);
        EXPECT_NEAR(position[2], c.z, c.zTolerance);
    }
}

}  // namespace
}  // namespace bellhop::app
