#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>

#include "level/cash/CashController.h"
#include "level/cash/CashFlyStates.h"
#include "level/cash/CashTestSupport.h"
#include "platform/GlmExpectations.h"
#include "records/GameModel.h"

namespace bellhop::level::testing {
namespace {

using game::GameModel;

class CashModuleTest : public ::testing::Test {
protected:
    CashHarness play;

    // Walks the player's figure to a point (a jump, as a script's step would
    // end there).
    void PutPlayerAt(const glm::vec3& at) { play.view->transform()->SetPosition(at); }
};

TEST_F(CashModuleTest, WalkingCloseMovesTheWholePileIntoTheBalanceAtOnce) {
    CashHarness::Place& place = play.AddPlace({5.0f, 0.0f, 0.0f});
    play.Start();
    CashHarness::Pay(place, 40);
    play.Frames(20);  // the packs have landed
    ASSERT_EQ(place.pile->Cashes().size(), 15u);
    const int64_t before = play.Balance();

    PutPlayerAt({5.5f, 0.0f, 0.0f});
    play.Frames(7);  // at least one proximity check

    // Beyond the 15 packs shown, the rest of the 40 comes along all the same.
    EXPECT_EQ(play.Balance(), before + 40);
    EXPECT_EQ(place.model->Cash, 0);
    EXPECT_EQ(GameModel::LoadPlaceCash(place.model->ID), 0);
    EXPECT_EQ(play.gameManager->Ledger.Collected, 40);
    EXPECT_EQ(play.module->CashInPiles(), 0);
    // The saved record holds the new balance.
    EXPECT_EQ(GameModel::Load(*play.config)->Cash, before + 40);
    EXPECT_TRUE(place.pile->Cashes().empty());
    EXPECT_EQ(play.module->TempCashes().size(), 15u) << "every pack flies to the player";

    play.Frames(20);
    EXPECT_TRUE(play.module->TempCashes().empty());
    EXPECT_EQ(play.module->PacksInUse(), 0) << "every pack is back in the pool";
}

TEST_F(CashModuleTest, OnlyPilesStrictlyInsideTheRadiusAreCollected) {
    struct Case {
        glm::vec3 pile;
        int64_t cash;
        int64_t collected;
    };
    // The player stands at the origin; the radius is 1.
    const Case cases[] = {
        {{0.5f, 0.0f, 0.0f}, 1, 1},   // one unit: no pack, still collected
        {{0.0f, 0.0f, 0.9f}, 8, 8},   // a second pile in range in the same check
        {{1.0f, 0.0f, 0.0f}, 6, 0},   // exactly at the radius: left
        {{3.0f, 0.0f, 0.0f}, 10, 0},  // far away
    };
    for (const Case& c : cases) {
        play.AddPlace(c.pile, c.cash);
    }
    play.Start();
    const int64_t before = play.Balance();
    play.Frames(7);
    int64_t collected = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        collected += cases[i].collected;
        EXPECT_EQ(play.places[i].model->Cash, cases[i].cash - cases[i].collected);
    }
    EXPECT_EQ(play.Balance(), before + collected);
}

TEST_F(CashModuleTest, AnEmptyPileSavesNothing) {
    CashHarness::Place& place = play.AddPlace({0.2f, 0.0f, 0.0f});
    play.Start();
    play.store->SetString("CashHotel2Room1", "untouched");
    play.Frames(12);
    EXPECT_EQ(play.store->GetString("CashHotel2Room1", ""), "untouched");
    EXPECT_EQ(place.model->Cash, 0);
}

// A saved balance at the top of 64 bits beside full piles: the sums stop at
// the limit, the balance stays saved as it was, and the piles keep what the
// balance cannot take.
TEST_F(CashModuleTest, ABalanceAtTheLimitTakesNothingMoreAndWrapsNowhere) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    play.gameManager->Model()->Cash = kMax;
    play.gameManager->Model()->Save();
    CashHarness::Place& full = play.AddPlace({0.2f, 0.0f, 0.0f}, kMax);
    CashHarness::Place& some = play.AddPlace({-0.2f, 0.0f, 0.0f}, 40);
    play.Start();
    EXPECT_EQ(play.module->CashInPiles(), kMax);
    EXPECT_EQ(play.gameManager->Ledger.Opening, kMax);

    play.Frames(12);
    EXPECT_EQ(play.Balance(), kMax);
    EXPECT_EQ(GameModel::Load(*play.config)->Cash, kMax);
    EXPECT_EQ(full.model->Cash, kMax);
    EXPECT_EQ(some.model->Cash, 40);
    EXPECT_EQ(play.gameManager->Ledger.Collected, 0);
}

TEST_F(CashModuleTest, TheProximityCheckRunsAtMostEveryTenthOfASecond) {
    CashHarness::Place& place = play.AddPlace({0.0f, 0.0f, 0.5f});
    play.Start();
    play.Frame();  // the first check: nothing to collect yet
    CashHarness::Pay(place, 10);
    // Fewer than 0.1 s of frames later: still lying there.
    play.Frames(4);
    EXPECT_EQ(place.model->Cash, 10);
    play.Frames(3);
    EXPECT_EQ(place.model->Cash, 0);
}

TEST_F(CashModuleTest, RegisteringAPileOffersItsSpotOnce) {
    CashHarness::Place& place = play.AddPlace({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(play.IsOffered(place.spot.get()));
    const size_t offered = play.gameManager->Items().size();
    play.module->AddCashPile(place.pile, place.spot.get(), place.model.get());
    EXPECT_EQ(play.gameManager->Items().size(), offered) << "already on offer";
}

TEST_F(CashModuleTest, PacksFlyIntoThePileFromAboveAndRestInTheirSlots) {
    CashHarness::Place& place = play.AddPlace({5.0f, 0.0f, 0.0f});
    play.Start();
    play.Frame();  // the pile view starts and binds its place
    CashHarness::Pay(place, 2);
    ASSERT_EQ(place.pile->Cashes().size(), 1u);
    CashController* pack = place.pile->Cashes()[0];
    platform::ExpectNear(pack->Transform()->position(), glm::vec3(5.0f, 3.0f, 0.0f));
    // 0.3 s of flight, ending on the first frame after it.
    play.Frames(18);
    EXPECT_NE(dynamic_cast<CashFlyToPileState*>(pack->CurrentState()), nullptr);
    play.Frames(2);
    EXPECT_NE(dynamic_cast<CashIdleState*>(pack->CurrentState()), nullptr);
    platform::ExpectNear(pack->Transform()->position(), place.pile->GetPackPosition(0), 1e-6f);
}

TEST_F(CashModuleTest, APackFlyingToThePlayerHomesInOnTheMovingPlayer) {
    CashHarness::Place& place = play.AddPlace({0.0f, 0.0f, 0.5f}, 2);
    play.Start();
    play.Frames(20);
    ASSERT_EQ(play.module->TempCashes().size(), 0u);
    ASSERT_EQ(place.pile->Cashes().size(), 0u) << "collected at the first check";
    // Put a pile down far from the player, then walk there: the packs follow.
    CashHarness::Place& far = play.AddPlace({10.0f, 0.0f, 0.0f});
    CashHarness::Pay(far, 2);
    play.Frames(20);
    PutPlayerAt({9.5f, 0.0f, 0.0f});
    play.Frames(7);
    ASSERT_EQ(play.module->TempCashes().size(), 1u);
    CashController* pack = play.module->TempCashes()[0];
    PutPlayerAt({9.5f, 0.0f, 6.0f});
    play.Frames(6);
    EXPECT_GT(pack->Transform()->position().z, 1.0f) << "turned towards where the player went";
    play.Frames(10);
    EXPECT_TRUE(play.module->TempCashes().empty());
}

TEST_F(CashModuleTest, PaymentStepsSendOnePackPerTenthOfASecond) {
    play.Start();
    play.Frame();
    const glm::vec3 price{2.0f, 1.0f, 4.0f};
    // One payment step per frame of 17 ms for half a second.
    std::vector<int> sentAt;
    for (int step = 1; step <= 30; ++step) {
        const int32_t before = play.poolView->CountInstances();
        play.gameManager->FireFlyToRemoveCash(price);
        if (play.poolView->CountInstances() > before) {
            sentAt.push_back(step);
        }
        play.Frame();
    }
    EXPECT_EQ(sentAt, (std::vector<int>{6, 12, 18, 24, 30}));
    play.Frames(30);
    EXPECT_EQ(play.poolView->CountInstances(), 0) << "every payment pack landed and went";
    EXPECT_LT(play.poolView->Parked().size(), 5u) << "landed packs were used again";
}

TEST_F(CashModuleTest, AStepArrivingTooSoonAfterAPackSendsNone) {
    play.Start();
    play.Frame();  // a frame's delta for the timer
    const glm::vec3 price{2.0f, 1.0f, 4.0f};
    int32_t sent = 0;
    for (int i = 0; i < 12; ++i) {
        const int32_t before = play.poolView->CountInstances();
        play.gameManager->FireFlyToRemoveCash(price);
        sent += play.poolView->CountInstances() - before;
    }
    // Twelve events within one frame sum twelve frame deltas (0.2 s): two
    // packs, the first after six events.
    EXPECT_EQ(sent, 2);
}

TEST_F(CashModuleTest, APaymentPackStartsAboveThePlayerAndEndsAtThePrice) {
    play.Start();
    PutPlayerAt({1.0f, 0.0f, 1.0f});
    play.Frame();
    const glm::vec3 price{4.0f, 1.0f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        play.gameManager->FireFlyToRemoveCash(price);
    }
    ASSERT_EQ(play.poolView->CountInstances(), 1);
    platform::Transform* pack = play.packs->GetChild(play.packs->childCount() - 1);
    platform::ExpectNear(pack->position(), glm::vec3(1.0f, 1.5f, 1.0f));
    play.Frames(10);
    EXPECT_GT(pack->position().x, 1.5f);
    play.Frames(10);
    EXPECT_EQ(play.poolView->CountInstances(), 0);
    platform::ExpectNear(pack->position(), price, 1e-6f);
}

TEST_F(CashModuleTest, DisposeTakesEveryPackOutOfTheAirAndStopsCollecting) {
    CashHarness::Place& place = play.AddPlace({5.0f, 0.0f, 0.0f});
    play.Start();
    CashHarness::Pay(place, 20);
    play.gameManager->FireFlyToRemoveCash({1.0f, 1.0f, 1.0f});
    play.Frames(2);
    play.gameManager->FireFlyToRemoveCash({1.0f, 1.0f, 1.0f});
    ASSERT_GT(play.poolView->CountInstances(), 0);
    const int32_t tickListeners = play.timer->TICK().Count();

    play.module->End();
    EXPECT_EQ(play.poolView->CountInstances(), 0);
    EXPECT_TRUE(place.pile->Cashes().empty());
    EXPECT_LT(play.timer->TICK().Count(), tickListeners);
    EXPECT_EQ(play.timer->TICK().Count(), 0) << "no pack or module still listens to the frame";
    EXPECT_EQ(place.pile->Model(), nullptr) << "the pile let go of its place";

    // Standing on the pile does nothing any more.
    PutPlayerAt({5.0f, 0.0f, 0.0f});
    play.Frames(10);
    EXPECT_EQ(place.model->Cash, 20);
    play.module.reset();
}

}  // namespace
}  // namespace bellhop::level::testing
