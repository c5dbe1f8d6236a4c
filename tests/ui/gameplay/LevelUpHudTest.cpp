/*
 * Follows a level-up reward from the opening of the pop-up to the player's balance. Opening only
 * displays the level and the amount; the press on the close button adds the reward to Cash, saves
 * the record, notifies its observers and hides the view. The tests compare the live record, the
 * stored copy and the texts on the canvas, so a reward that is paid early, paid twice or left
 * unsaved shows up as a difference between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameplayHudFixture.h"
#include "core/IObserver.h"
#include "records/GameModel.h"
#include "ui/gameplay/GamePlayHudMediator.h"
#include "ui/gameplay/LevelUpHudMediator.h"

namespace bellhop::ui::testing {
namespace {

using game::GameModel;

// Counts the change notifications of the record.
class NotificationCounter : public core::IObserver {
public:
    void OnObjectChanged(core::Observable*) override { ++count; }
    int count = 0;
};

class LevelUpHudTest : public GameplayHudFixture {
protected:
    // What the progress sprites do on a level-up: save and announce the new
    // level, then open the pop-up with the reward.
    LevelUpHudMediator* LevelUp(int32_t newLvl, int32_t reward) {
        // The pop-up is handed just the reward, so the new level has to be in place before it
        // opens.
        Model().SaveLvl(newLvl);
        gameManager->FireLevelChanged(newLvl);
        return hudManager.ShowAdditional<LevelUpHudMediator>(reward);
    }

    std::string LevelUpLvlText() const { return TextAt("Canvas/LevelUpHud/Lvl")->text(); }
    std::string RewardText() const { return TextAt("Canvas/LevelUpHud/Reward")->text(); }
    platform::GameObject* CloseObject() const { return levelUpView->CloseButton()->gameObject(); }
    // Loads the record afresh instead of reading Model(), which tells a saved balance from one
    // changed only in memory.
    int64_t SavedCash() const { return GameModel::Load(config)->Cash; }
};

TEST_F(LevelUpHudTest, ShowsTheNewLevelAndTheRewardInFullWithoutPaying) {
    hudManager.ShowAdditional<GamePlayHudMediator>();
    Model().Cash = 12000;
    Model().SetChanged();

    LevelUp(3, 12000);

    EXPECT_TRUE(levelUpView->IsActive());
    EXPECT_EQ(LevelUpLvlText(), "3");
    EXPECT_EQ(RewardText(), "<sprite=\"CashIcon\" index=0> 12000");
    // The balance of the same amount is abbreviated on the overlay.
    EXPECT_EQ(CashText(), "12.0k");
    EXPECT_EQ(Model().Cash, 12000);
    EXPECT_FALSE(store->HasKey("model")) << "nothing is saved before the pop-up is closed";
}

TEST_F(LevelUpHudTest, ClosingPaysTheRewardOnceSavesNotifiesAndHidesThePopUp) {
    hudManager.ShowAdditional<GamePlayHudMediator>();
    LevelUpHudMediator* levelUp = LevelUp(2, 2'147'483'647);
    EXPECT_EQ(CashText(), "100");

    EXPECT_EQ(events.ClickObject(CloseObject()), CloseObject());

    // The sum is 2,147,483,747, which is 100 above the largest int32_t, so it must be added in 64
    // bits.
    const int64_t paid = 100 + int64_t{2'147'483'647};
    EXPECT_EQ(Model().Cash, paid);
    EXPECT_EQ(SavedCash(), paid);
    EXPECT_EQ(CashText(), "2.15b");
    EXPECT_FALSE(levelUpView->IsActive());
    // With the listener gone, the direct Invoke further down has nothing left to pay.
    EXPECT_EQ(levelUpView->CloseButton()->onClick.listenerCount(), 0);
    // Closed by itself: still listed until the manager releases it.
    ASSERT_EQ(hudManager.AdditionalHuds().size(), 2u);
    EXPECT_EQ(hudManager.AdditionalHuds().back().get(), levelUp);

    // Another press (the pop-up is gone, so straight at the button) pays
    // nothing more.
    levelUpView->CloseButton()->onClick.Invoke();
    EXPECT_EQ(Model().Cash, paid);
}

TEST_F(LevelUpHudTest, ClosingWithRewardZeroStillSavesAndNotifies) {
    NotificationCounter counter;
    Model().AddObserver(&counter);
    LevelUp(2, 0);

    events.ClickObject(CloseObject());

    EXPECT_EQ(Model().Cash, 100);
    EXPECT_TRUE(store->HasKey("model"));
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(levelUpView->IsActive());
    // The counter is a local and dies before the fixture's record, so it must leave the observer
    // list first.
    Model().RemoveObserver(&counter);
}

TEST_F(LevelUpHudTest, SecondLevelReachedWhileOpenShowsTheNewerOneAndOnePressPaysBoth) {
    LevelUp(2, 500);
    LevelUp(3, 700);
    EXPECT_EQ(LevelUpLvlText(), "3");
    EXPECT_EQ(RewardText(), "<sprite=\"CashIcon\" index=0> 700");
    // Two mediators share one view, and each put its own listener on the same button. One press
    // therefore runs both: 100 + 500 + 700 = 1300.
    EXPECT_EQ(levelUpView->CloseButton()->onClick.listenerCount(), 2);
    EXPECT_EQ(Model().Cash, 100);

    events.ClickObject(CloseObject());

    EXPECT_EQ(Model().Cash, 1300);
    EXPECT_EQ(SavedCash(), 1300);
    EXPECT_FALSE(levelUpView->IsActive());
    EXPECT_EQ(levelUpView->CloseButton()->onClick.listenerCount(), 0);
    EXPECT_EQ(hudManager.AdditionalHuds().size(), 2u);
}

TEST_F(LevelUpHudTest, NextLevelUpReusesTheClosedPopUp) {
    LevelUp(2, 500);
    events.ClickObject(CloseObject());
    LevelUp(3, 900);
    EXPECT_TRUE(levelUpView->IsActive());
    EXPECT_EQ(LevelUpLvlText(), "3");
    EXPECT_EQ(levelUpView->CloseButton()->onClick.listenerCount(), 1);

    events.ClickObject(CloseObject());
    // 100 + 500 + 900. A listener left over from the first pop-up would pay 500 again and give
    // 2000.
    EXPECT_EQ(Model().Cash, 1500) << "each reward paid exactly once";
}

}  // namespace
}  // namespace bellhop::ui::testing
