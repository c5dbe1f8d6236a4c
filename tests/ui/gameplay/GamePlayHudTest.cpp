/*
 * Checks what the gameplay overlay draws and which signals make it redraw. Tests change the record
 * or fire the game manager's events, then read the widgets in the fixture's scene. The record's
 * change notification refreshes the texts and the fill, the level event moves only the target, and
 * the elevator event updates the hotels button. Showing the overlay attaches it to these sources
 * and hiding it detaches it, which must happen before the record is freed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "GameplayHudFixture.h"
#include "records/EntityType.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "ui/gameplay/GamePlayHudMediator.h"

namespace bellhop::ui::testing {
namespace {

using game::GameModel;
using level::EntityType;

class GamePlayHudTest : public GameplayHudFixture {
protected:
    GamePlayHudMediator* Show() { return hudManager.ShowAdditional<GamePlayHudMediator>(); }
    void Hide() { hudManager.HideAdditional<GamePlayHudMediator>(); }

    // Usable while the overlay is hidden as well, since the view and its buttons stay in the
    // scene.
    std::vector<platform::Button*> Buttons() const {
        return {gamePlayView->HotelsButton(), gamePlayView->PlayersButton(),
                gamePlayView->SettingsButton(), gamePlayView->ShopButton()};
    }
};

// What the overlay shows right after it opens, for a saved game.
struct RedrawCase {
    const char* name;
    int64_t cash;
    int32_t lvl;
    int32_t progress;
    const char* cashText;
    const char* progressText;
    float fill;
    // Entry n is the grant of area n + 1. A level's target is the sum of the entries up to it, and
    // the last level is one more than their count.
    std::vector<int32_t> shares = {10, 20, 15};
};

// GoogleTest finds this by argument lookup; without it, a failing case would be printed as raw
// bytes.
void PrintTo(const RedrawCase& c, std::ostream* os) {
    *os << c.name;
}

class GamePlayHudRedraw : public GamePlayHudTest,
                          public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(GamePlayHudRedraw, ShowsCashLevelAndProgressOfTheSavedGame) {
    const RedrawCase& c = GetParam();
    // Shares and record are set before the overlay opens and nothing is notified, so the texts
    // checked below come from the redraw at show.
    UseShares(c.shares);
    Model().Cash = c.cash;
    Model().SaveLvl(c.lvl);
    Model().SaveProgress(c.progress);

    Show();

    EXPECT_EQ(CashText(), c.cashText);
    EXPECT_EQ(LvlText(), std::to_string(c.lvl));
    EXPECT_EQ(ProgressText(), c.progressText);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
}

// At level 2 the target is 10 + 20 = 30, so progress 21 fills 0.7. The fill stops at 1 while the
// text keeps 21/10, and a zero target counts as full instead of dividing by zero. 999999 rounds to
// 1000.0k without moving to a larger unit.
INSTANTIATE_TEST_SUITE_P(
    SavedGames, GamePlayHudRedraw,
    ::testing::Values(
        RedrawCase{"FreshGame", 100, 1, 0, "100", "0/10", 0.0f},
        RedrawCase{"TargetsAreCumulative", 1500, 2, 21, "1.5k", "21/30", 0.7f},
        RedrawCase{"ThirdLevel", 2'500'000'000, 3, 44, "2.50b", "44/45", 44.0f / 45.0f},
        RedrawCase{"ProgressBeyondTheTargetShowsAsIs", 12000, 1, 21, "12.0k", "21/10", 1.0f},
        RedrawCase{"LastLevelIsMaxWhateverTheProgress", 999999, 4, 3, "1000.0k", "MAX", 1.0f},
        RedrawCase{"BeyondTheLastLevelIsMaxToo", 0, 5, 50, "0", "MAX", 1.0f},
        RedrawCase{"LevelWithoutATargetIsAlreadyFull", 7, 1, 0, "7", "0/0", 1.0f, {0, 5}},
        RedrawCase{"HotelWithoutAreasIsMaxAtOnce", 7, 1, 0, "7", "MAX", 1.0f, {}}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return info.param.name; });

TEST_F(GamePlayHudTest, RedrawsOnEveryChangeNotificationOfTheRecord) {
    Show();
    EXPECT_EQ(CashText(), "100");

    Model().Cash = 12000;
    EXPECT_EQ(CashText(), "100") << "no notification yet";
    Model().SaveProgress(4);
    // One notification brings both the cash and the progress up to date.
    Model().SetChanged();
    EXPECT_EQ(CashText(), "12.0k");
    EXPECT_EQ(ProgressText(), "4/10");
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
}

TEST_F(GamePlayHudTest, LevelChangeUpdatesTheTargetButTheTextWaitsForTheRecord) {
    Model().SaveProgress(10);
    Show();
    EXPECT_EQ(ProgressText(), "10/10");

    Model().SaveLvl(2);
    // The event moves the target from 10 to 30 at once. Neither it nor saving the level redraws
    // the texts, which still show the old values until the record notifies.
    gameManager->FireLevelChanged(2);
    EXPECT_EQ(gamePlayView->MaxProgress(), 30);
    EXPECT_EQ(ProgressText(), "10/10");
    EXPECT_EQ(LvlText(), "1");

    Model().SetChanged();
    EXPECT_EQ(ProgressText(), "10/30");
    EXPECT_EQ(LvlText(), "2");

    // Reaching the last level: the level count was cached at show.
    Model().SaveLvl(4);
    gameManager->FireLevelChanged(4);
    Model().SetChanged();
    EXPECT_EQ(ProgressText(), "MAX");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(GamePlayHudTest, ShowWiresTheFourButtonsAndHideDetachesEverything) {
    Show();
    for (platform::Button* button : Buttons()) {
        ASSERT_NE(button, nullptr);
        // Exactly one: a second listener would run the handler twice for a click.
        EXPECT_EQ(button->onClick.listenerCount(), 1) << button->gameObject()->name();
    }
    EXPECT_EQ(gameManager->LEVEL_CHANGED().Count(), 1);
    EXPECT_EQ(gameManager->ELEVATOR_PURCHASED().Count(), 1);
    EXPECT_EQ(Model().ObserversCount(), 1);
    EXPECT_TRUE(gamePlayView->IsActive());

    Hide();
    EXPECT_FALSE(gamePlayView->IsActive());
    for (platform::Button* button : Buttons()) {
        EXPECT_EQ(button->onClick.listenerCount(), 0) << button->gameObject()->name();
    }
    EXPECT_EQ(gameManager->LEVEL_CHANGED().Count(), 0);
    EXPECT_EQ(gameManager->ELEVATOR_PURCHASED().Count(), 0);
    EXPECT_EQ(Model().ObserversCount(), 0);
    // The view lets go of the record, which the next play frees.
    EXPECT_EQ(gamePlayView->Model(), nullptr);

    Model().Cash = 5000;
    Model().SetChanged();
    EXPECT_EQ(CashText(), "100") << "a hidden overlay no longer follows the record";
}

TEST_F(GamePlayHudTest, HideLeavesOtherListenersOfTheButtonsAndEventsAlone) {
    int clicks = 0;
    platform::Button* shop = gamePlayView->ShopButton();
    // This listener and the level probe are added before the overlay's own, so a Hide that cleared
    // whole lists would bring the counts below to 0.
    shop->onClick.AddListener([&clicks] { ++clicks; });
    struct LevelProbe {
        static void OnLevel(int32_t) {}
    };
    gameManager->LEVEL_CHANGED().Add(core::Callback<int32_t>(&LevelProbe::OnLevel));

    Show();
    Hide();
    EXPECT_EQ(shop->onClick.listenerCount(), 1);
    EXPECT_EQ(gameManager->LEVEL_CHANGED().Count(), 1);
    // The count alone does not tell whose listener is left; the click proves it is the test's.
    shop->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

// Play ends (the overlay hidden, the game manager with its record freed) and
// the next play shows the overlay over the new record.
TEST_F(GamePlayHudTest, NextPlayShowsTheNewRecordAfterTheOldOneIsGone) {
    Show();
    Model().Cash = 1500;
    // Writes the cash to the store, from which the next play's record loads it. That is why 1.5k
    // appears below and not the default 100.
    Model().Save();
    Hide();
    core::DeferredRelease::Collect();

    StartPlay();
    Show();
    EXPECT_EQ(CashText(), "1.5k");
    EXPECT_EQ(Model().ObserversCount(), 1);
    Model().Cash = 2000;
    Model().SetChanged();
    EXPECT_EQ(CashText(), "2.0k");
}

TEST_F(GamePlayHudTest, HotelsButtonShowsWithElevatorTwoOfHotelOneOrInADevelopmentBuild) {
    platform::GameObject* hotels = gamePlayView->HotelsButton()->gameObject();
    // Expectations follow the build: in a development build the button is visible from the start,
    // otherwise it stays hidden until the purchase.
    const bool developmentBuild = game::GameConstants::IsDebugBuild();

    Show();
    EXPECT_EQ(hotels->activeSelf(), developmentBuild);

    // The current hotel's own elevator 2 is not the one asked about.
    GameModel::SavePlaceIsPurchased(GameModel::GenerateEntityID(2, EntityType::Elevator, 2));
    gameManager->FireElevatorPurchased();
    EXPECT_EQ(hotels->activeSelf(), developmentBuild);

    GameModel::SavePlaceIsPurchased(GameModel::GenerateEntityID(1, EntityType::Elevator, 2));
    // The event carries no hotel or elevator, so the overlay has to look up the saved purchase of
    // hotel 1 when it arrives.
    gameManager->FireElevatorPurchased();
    EXPECT_TRUE(hotels->activeSelf());

    // Already bought when play starts: shown at once.
    Hide();
    // Switched off by hand, so that being active afterwards can only come from the new show.
    hotels->SetActive(false);
    Show();
    EXPECT_TRUE(hotels->activeSelf());
}

}  // namespace
}  // namespace bellhop::ui::testing
