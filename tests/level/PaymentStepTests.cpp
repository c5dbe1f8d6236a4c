/*
 * Checks paying in steps, first the pure amount function over a table, then purchase and upgrade
 * steps run frame by frame against a real GameManager and its saved record. Each paying step moves
 * cash to the remaining price of an area or room, and the tests watch what must change together:
 * live and saved balance, ledger, flight event and the spot's Duration. One manager and one spot
 * serve a whole test, so expected balances carry over from call to call, starting from 100. A step
 * returns true when it completes the purchase or upgrade.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "level/GameManager.h"
#include "level/LevelTestSupport.h"
#include "level/entity/AreaModel.h"
#include "level/entity/PaymentStep.h"
#include "level/entity/RoomModel.h"
#include "level/item/ItemController.h"
#include "platform/scene/GameObject.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "records/config/RoomConfig.h"

namespace bellhop::level {
namespace {

using testing::SavedGameFixture;

struct AmountCase {
    int64_t balance;
    int32_t remaining;
    int32_t paid;
};

TEST(PaymentAmountTest, AtMostTenNeverMoreThanTheBalanceOrWhatIsOwed) {
    // The result is the smallest of 10, the balance and the amount owed, floored at zero: {7, 500}
    // pays 7, {100, 4} pays 4, and a balance of -5 or a debt of -20 pays 0, since a negative
    // payment would add cash. The row with 1 << 40 guards the 64-bit balance: its low 32 bits are
    // zero, so narrowing it would pay 0 instead of 10.
    const std::vector<AmountCase> cases = {{100, 500, 10},
                                           {10, 500, 10},
                                           {7, 500, 7},
                                           {1, 500, 1},
                                           {0, 500, 0},
                                           {-5, 500, 0},
                                           {100, 4, 4},
                                           {3, 4, 3},
                                           {100, 0, 0},
                                           {100, -20, 0},
                                           {int64_t{1} << 40, 2'147'483'647, 10},
                                           {100, 10, 10}};
    for (const AmountCase& c : cases) {
        EXPECT_EQ(PaymentAmount(c.balance, c.remaining), c.paid)
            << "balance " << c.balance << ", owed " << c.remaining;
    }
}

// Counts the cash flights to the price display.
struct Flights {
    std::vector<glm::vec3> to;
    void OnFly(glm::vec3 position) { to.push_back(position); }
};

// A play whose player has 100 cash, with a buy spot to pay on.
class PaymentStepTest : public SavedGameFixture {
protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        manager = std::make_unique<GameManager>(config);
        manager->FLY_TO_REMOVE_CASH().Add(&flights, &Flights::OnFly);
        // Starts above zero so that a Duration of 0 later proves the completing step cleared it.
        spot.Model()->Duration = 1.0f;
    }
    // Reverses SetUp: the manager goes while everything the base fixture set up still stands.
    void TearDown() override {
        manager.reset();
        SavedGameFixture::TearDown();
    }

    int64_t Balance() const { return manager->Model()->Cash; }
    // Loads the record anew instead of asking the manager's model, so cash changed in memory but
    // not written shows as a difference from Balance().
    int64_t SavedBalance() const { return game::GameModel::Load(config)->Cash; }

    std::unique_ptr<GameManager> manager;
    Flights flights;
    // Must stay declared before spot, whose initializer takes this object's transform; members are
    // initialized in declaration order.
    platform::GameObject spotObject{"BuySpot"};
    ItemController spot{spotObject.transform(), 1.0f, ItemType::BuyUpdate};
    const glm::vec3 label{1.0f, 2.0f, 3.0f};
};

game::AreaConfig AreaCosting(int32_t price) {
    game::AreaConfig config;
    config.Number = 2;
    config.PricePurchase = price;
    return config;
}

TEST_F(PaymentStepTest, APurchaseIsPaidTenAFrameAndCompletedByTheLastStep) {
    AreaModel area("Hotel2Area2", 0, EntityType::Area, AreaCosting(25));
    // A price of 25 is paid as 10, 10 and 5, so cash runs 100, 90, 80, 75 and the third step
    // completes the purchase.
    const std::vector<int64_t> balances = {90, 80, 75};
    for (size_t step = 0; step < balances.size(); ++step) {
        const bool done = PayPurchaseStep(*manager, area, spot, label);
        EXPECT_EQ(done, step == 2) << "step " << step;
        EXPECT_EQ(Balance(), balances[step]);
        EXPECT_EQ(SavedBalance(), balances[step]) << "every step is saved at once";
        EXPECT_EQ(manager->Ledger.Spent, 100 - balances[step]) << "the play books what it spends";
    }
    EXPECT_EQ(area.PricePurchase, 0) << "the last step took 5, not 10";
    EXPECT_TRUE(area.IsPurchased);
    EXPECT_TRUE(manager->Model()->LoadPlaceIsPurchased("Hotel2Area2"));
    EXPECT_EQ(spot.Model()->Duration, 0.0f) << "a bought place's spot is not offered again";
    EXPECT_EQ(flights.to, (std::vector<glm::vec3>(3, label)));

    // Standing on after the purchase pays nothing more.
    EXPECT_FALSE(PayPurchaseStep(*manager, area, spot, label));
    EXPECT_EQ(Balance(), 75);
    EXPECT_EQ(manager->Ledger.Spent, 25);
    EXPECT_EQ(flights.to.size(), 3u);
}

TEST_F(PaymentStepTest, WithoutCashNothingMovesAndAFreePlaceIsBoughtAtOnce) {
    manager->Model()->Cash = 0;
    AreaModel dear("Hotel2Area2", 0, EntityType::Area, AreaCosting(40));
    EXPECT_FALSE(PayPurchaseStep(*manager, dear, spot, label));
    EXPECT_EQ(dear.PricePurchase, 40);
    EXPECT_FALSE(dear.IsPurchased);
    EXPECT_TRUE(flights.to.empty());
    // Assigning Cash changes only the model in memory, so the key stays absent until a step really
    // pays.
    EXPECT_FALSE(store->HasKey("model")) << "nothing paid, nothing saved";

    AreaModel free("Hotel2Area3", 0, EntityType::Area, AreaCosting(0));
    // Completion depends on nothing being left to pay, not on cash moving, so it succeeds with a
    // balance of 0 and sends no flight.
    EXPECT_TRUE(PayPurchaseStep(*manager, free, spot, label));
    EXPECT_TRUE(free.IsPurchased);
    EXPECT_TRUE(flights.to.empty());
}

// The values at an index are the cost and target of reaching that level: going from 0 to 1 costs
// 15, from 1 to 2 costs 30. Level 0 therefore sets neither.
game::RoomConfig RoomWithUpgrades() {
    game::RoomConfig config;
    config.Number = 1;
    config.Area = 1;
    config.PricePurchase = 50;
    game::RoomLvlConfig lvl0, lvl1, lvl2;
    lvl1.PriceUpdate = 15;
    lvl1.TargetUpdateProgress = 4;
    lvl2.PriceUpdate = 30;
    lvl2.TargetUpdateProgress = 9;
    config.Lvls = {lvl0, lvl1, lvl2};
    return config;
}

TEST_F(PaymentStepTest, AnUpgradeRaisesTheSavedLevelAndAsksTheNextPriceUntilMaxed) {
    RoomModel room("Hotel2Room1", 0, EntityType::Room, RoomWithUpgrades(), 0);
    room.IsPurchased = true;
    // The first step takes 10 of 15 and leaves 5 owing; the second takes those 5 and raises the
    // level, so 100 becomes 85.
    EXPECT_FALSE(PayUpgradeStep(*manager, room, spot, label));
    EXPECT_TRUE(PayUpgradeStep(*manager, room, spot, label));
    EXPECT_EQ(Balance(), 85);
    EXPECT_EQ(room.Lvl, 1);
    EXPECT_EQ(game::GameModel::LoadPlaceLvl("Hotel2Room1"), 1);
    EXPECT_EQ(room.PriceUpdate, 30) << "the next upgrade's full price";
    EXPECT_EQ(room.TargetUpdateProgress, 9);
    EXPECT_EQ(spot.Model()->Duration, 0.0f);

    // The price of 30 takes three full steps of 10, from 85 down to 55. The spot's Duration is
    // already 0 here, which does not stop the step function from taking payment.
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(PayUpgradeStep(*manager, room, spot, label), step == 2);
    }
    EXPECT_EQ(room.Lvl, 2);
    EXPECT_TRUE(room.IsMaxed);
    EXPECT_EQ(Balance(), 55);

    // A maxed room takes nothing.
    EXPECT_FALSE(PayUpgradeStep(*manager, room, spot, label));
    EXPECT_EQ(Balance(), 55);
    EXPECT_EQ(room.Lvl, 2);
    // Two flights for the first upgrade and three for the second; the call on the maxed room adds
    // none.
    EXPECT_EQ(flights.to.size(), 5u);
}

}  // namespace
}  // namespace bellhop::level
