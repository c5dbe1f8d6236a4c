/*
 * Checks that the screens of a play come and go as a group. Open shows the overlay and starts
 * listening for level-up requests, which open a pop-up with the requested reward; Close hides the
 * screens, takes their mediators off the manager's list and stops listening.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameplayHudFixture.h"
#include "ui/gameplay/GamePlayHudMediator.h"
#include "ui/gameplay/LevelUpHudMediator.h"
#include "ui/gameplay/PlayScreens.h"

namespace bellhop::ui::testing {
namespace {

class PlayScreensTest : public GameplayHudFixture {
protected:
    template <typename T>
    int Shown() const {
        int count = 0;
        for (const auto& hud : hudManager.AdditionalHuds()) {
            // The comparison adds 1 or 0. It counts mediators, not views, so two pop-ups on the
            // one level-up view count as 2.
            count += dynamic_cast<const T*>(hud.get()) != nullptr;
        }
        return count;
    }
};

TEST_F(PlayScreensTest, OpenShowsTheOverlayAndALevelUpRequestOpensThePopUp) {
    PlayScreens screens(hudManager, *gameManager);
    screens.Open();
    EXPECT_TRUE(gamePlayView->IsActive());
    EXPECT_EQ(Shown<GamePlayHudMediator>(), 1);
    EXPECT_FALSE(levelUpView->IsActive());

    Model().SaveLvl(2);
    gameManager->FireLevelUpHudRequested(700);

    ASSERT_EQ(Shown<LevelUpHudMediator>(), 1);
    EXPECT_TRUE(levelUpView->IsActive());
    EXPECT_EQ(TextAt("Canvas/LevelUpHud/Reward")->text(), "<sprite=\"CashIcon\" index=0> 700");
}

TEST_F(PlayScreensTest, CloseTakesDownEveryScreenOfThePlayAndLaterRequestsOpenNothing) {
    // Held by pointer so that the test can free it early and check that its destruction after
    // Close changes nothing.
    auto screens = std::make_unique<PlayScreens>(hudManager, *gameManager);
    screens->Open();
    gameManager->FireLevelUpHudRequested(300);
    gameManager->FireLevelUpHudRequested(400);
    ASSERT_EQ(Shown<LevelUpHudMediator>(), 2);
    screens->Close();
    EXPECT_FALSE(gamePlayView->IsActive());
    EXPECT_FALSE(levelUpView->IsActive());
    EXPECT_EQ(levelUpView->CloseButton()->onClick.listenerCount(), 0);
    EXPECT_EQ(Shown<LevelUpHudMediator>(), 0);
    EXPECT_EQ(Shown<GamePlayHudMediator>(), 0);
    // The subscription is checked directly, since a listener left behind would be called on a
    // closed play.
    EXPECT_EQ(gameManager->LEVEL_UP_HUD_REQUESTED().Count(), 0);

    gameManager->FireLevelUpHudRequested(700);
    EXPECT_FALSE(levelUpView->IsActive());
    EXPECT_EQ(Shown<LevelUpHudMediator>(), 0);

    // Closing again, and freeing, touch nothing more.
    screens->Close();
    screens.reset();
    EXPECT_TRUE(hudManager.AdditionalHuds().empty());
}

}  // namespace
}  // namespace bellhop::ui::testing
