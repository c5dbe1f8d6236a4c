/*
 * Runs money commands through a real GameManager and checks that the balance, the pile, the saved
 * records, the counters and the notifications agree afterwards. The fixture starts each test from
 * known amounts and listens on three channels: the pile's observers, the game model's observers
 * and the money event. One table drives commands that are applied, a second those that are
 * refused, and single tests cover a reward of zero and sums at the 64-bit limit. The event handler
 * reads storage while the event is being raised, which is how the order of saving, telling and
 * announcing gets checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "core/IObserver.h"
#include "level/GameManager.h"
#include "level/LevelTestSupport.h"
#include "level/cash/CashTestSupport.h"
#include "level/cash/MoneyRunner.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameModel.h"

namespace bellhop::level {
namespace {

using game::GameModel;
using testing::PayingPlace;
using testing::SavedGameFixture;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Counts notifications without looking at which object sent them, so each observed object needs a
// Counter of its own.
class Counter : public core::IObserver {
public:
    void OnObjectChanged(core::Observable*) override { ++count; }
    int count = 0;
};

// A play with a balance of 100 (the fixture's fresh game) and one pile of 7.
class MoneyRunnerTest : public SavedGameFixture {
protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        manager = std::make_unique<GameManager>(config);
        // Written straight to the field and never saved, so storage has no record of this pile
        // until a command saves one. The expectations of 0 from LoadPlaceCash depend on that.
        pile.Cash = 7;
        pile.AddObserver(&pileCounter);
        manager->Model()->AddObserver(&gameCounter);
        manager->MONEY_CHANGED().Add(this, &MoneyRunnerTest::OnMoneyChanged);
    }
    // Listeners come off before the manager goes, since the model is reached through it. The pile
    // is a fixture member that outlives the reset, and its counter is destroyed before it, so it
    // must not keep a pointer to that counter.
    void TearDown() override {
        manager->MONEY_CHANGED().Remove(this, &MoneyRunnerTest::OnMoneyChanged);
        manager->Model()->RemoveObserver(&gameCounter);
        pile.RemoveObserver(&pileCounter);
        manager.reset();
        SavedGameFixture::TearDown();
    }

    // What a listener sees is already done: saved and told.
    void OnMoneyChanged(const MoneyChange& change) {
        // The amounts below are loaded from storage, not taken from memory. If the event were
        // raised before the save, they would still hold the old values and the comparison in the
        // test would fail.
        changes.push_back(change);
        savedBalanceAtEvent = GameModel::Load(config)->Cash;
        savedPileAtEvent = GameModel::LoadPlaceCash(pile.ID);
        toldAtEvent = pileCounter.count + gameCounter.count;
    }

    int64_t Balance() const { return manager->Model()->Cash; }

    std::unique_ptr<GameManager> manager;
    PayingPlace pile{"Hotel2Room3"};
    Counter pileCounter;
    Counter gameCounter;
    std::vector<MoneyChange> changes;
    // These start at -1 because 0 is a valid result, as when the whole balance is paid or a pile
    // is emptied. A handler that never ran therefore cannot pass for one that saw 0.
    int64_t savedBalanceAtEvent = -1;
    int64_t savedPileAtEvent = -1;
    int toldAtEvent = -1;
};

// Not the origin, so a change that carries this point can be told from a reward, which is expected
// to report a zero vector.
const glm::vec3 kAt{1.0f, 2.0f, 3.0f};

// One row per applied command, run against a pile of 7 and a balance of 100. For a collection the
// asked amount is ignored, because the pile decides it: asked 0, applied 7.
struct KindCase {
    const char* name;
    MoneyChangeKind kind;
    int64_t asked;
    int64_t applied;
    int64_t balance;  // after
    int64_t pile;     // after
    // The one counter the change books, read from the manager.
    int64_t (*booked)(const GameManager&);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class MoneyRunnerKinds : public MoneyRunnerTest, public ::testing::WithParamInterface<KindCase> {
protected:
    MoneyCommand CommandFor(const KindCase& c) {
        // The three fees share one factory and differ only in the kind passed on. A payment also
        // names a pile, yet its rows expect the cash there to stay at 7. Kinds not listed fall to
        // the reward factory, so a new kind tied to a place needs its own case.
        switch (c.kind) {
            case MoneyChangeKind::EntranceFee:
            case MoneyChangeKind::StayFee:
            case MoneyChangeKind::ToiletFee:
                return MoneyCommand::Fee(c.kind, pile, c.asked, kAt);
            case MoneyChangeKind::PileCollected:
                return MoneyCommand::Collect(pile, kAt);
            case MoneyChangeKind::Payment:
                return MoneyCommand::Payment(pile, c.asked, kAt);
            default:
                return MoneyCommand::Reward(c.kind, c.asked);
        }
    }
};

TEST_P(MoneyRunnerKinds, AppliesBooksSavesTellsAndRaisesOnce) {
    const KindCase& c = GetParam();
    const MoneyCommand command = CommandFor(c);
    // Asking first also shows that Check has no effects: had it moved or announced anything, the
    // single event and single notifications expected below would be exceeded.
    EXPECT_EQ(manager->Money().Check(command), std::optional<int64_t>(c.applied));

    EXPECT_EQ(manager->Money().Run(command), c.applied);

    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(pile.Cash, c.pile);
    EXPECT_EQ(c.booked(*manager), c.applied);
    // Derived by comparing with the starting amounts. An entrance fee of 12 ends at pile 19 and
    // balance 100, so only the pile may be saved and told; a collection ends at 0 and 107, so both
    // must be. A row that moved money yet ended on 7 or 100 would be misread as untouched.
    const bool touchesPile = c.pile != 7;
    const bool touchesBalance = c.balance != 100;
    EXPECT_EQ(store->HasKey("Cash" + pile.ID), touchesPile);
    EXPECT_EQ(GameModel::LoadPlaceCash(pile.ID), touchesPile ? c.pile : 0);
    EXPECT_EQ(store->HasKey("model"), touchesBalance);
    EXPECT_EQ(GameModel::Load(config)->Cash, c.balance);
    EXPECT_EQ(pileCounter.count, touchesPile ? 1 : 0);
    EXPECT_EQ(gameCounter.count, touchesBalance ? 1 : 0);

    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Kind, c.kind);
    EXPECT_EQ(changes[0].Amount, c.applied);
    const bool fromOutside = c.kind == MoneyChangeKind::LevelReward ||
                             c.kind == MoneyChangeKind::AdReward ||
                             c.kind == MoneyChangeKind::DeveloperGrant;
    EXPECT_EQ(changes[0].PlaceID, fromOutside ? "" : pile.ID);
    // Money from outside the hotel is shown at the player (none here).
    EXPECT_EQ(changes[0].Position, fromOutside ? glm::vec3(0.0f) : kAt);
    EXPECT_EQ(savedBalanceAtEvent, c.balance);
    EXPECT_EQ(savedPileAtEvent, touchesPile ? c.pile : 0);
    // The totals during the event must equal the totals now, so no observer may be told after the
    // event.
    EXPECT_EQ(toldAtEvent, pileCounter.count + gameCounter.count);
}

// The last argument turns each row's name into the test's name, which must be unique and made of
// letters, digits or underscores. WholeBalancePaid marks the upper edge of a payment: 100 out of
// 100 passes, while 101 is among the refused cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyRunnerKinds,
    ::testing::Values(KindCase{"EntranceFee", MoneyChangeKind::EntranceFee, 12, 12, 100, 19,
                               [](const GameManager& m) { return m.Stats.EntranceFees; }},
                      KindCase{"StayFee", MoneyChangeKind::StayFee, 30, 30, 100, 37,
                               [](const GameManager& m) { return m.Stats.StayFees; }},
                      KindCase{"ToiletFee", MoneyChangeKind::ToiletFee, 2, 2, 100, 9,
                               [](const GameManager& m) { return m.Stats.ToiletFees; }},
                      KindCase{"PileCollected", MoneyChangeKind::PileCollected, 0, 7, 107, 0,
                               [](const GameManager& m) { return m.Ledger.Collected; }},
                      KindCase{"Payment", MoneyChangeKind::Payment, 10, 10, 90, 7,
                               [](const GameManager& m) { return m.Ledger.Spent; }},
                      KindCase{"WholeBalancePaid", MoneyChangeKind::Payment, 100, 100, 0, 7,
                               [](const GameManager& m) { return m.Ledger.Spent; }},
                      KindCase{"LevelReward", MoneyChangeKind::LevelReward, 150, 150, 250, 7,
                               [](const GameManager& m) { return m.Ledger.LevelRewards; }},
                      KindCase{"AdReward", MoneyChangeKind::AdReward, 500, 500, 600, 7,
                               [](const GameManager& m) { return m.Ledger.AdRewards; }},
                      KindCase{"DeveloperGrant", MoneyChangeKind::DeveloperGrant, 100000, 100000,
                               100100, 7, [](const GameManager& m) { return m.Ledger.Grants; }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    int64_t pileCash;
    // A function rather than a finished command, because the fixture's pile does not exist yet
    // when the table is built.
    MoneyCommand (*command)(EntityModel& pile);
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class MoneyRunnerRefuses : public MoneyRunnerTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

// A refused change leaves everything as it was: nothing moves, nothing is
// saved, nobody is told.
TEST_P(MoneyRunnerRefuses, ChangesNothing) {
    // Replaces the 7 from SetUp. Assigning the field notifies nobody, so the counters still stand
    // at 0 when the command runs.
    pile.Cash = GetParam().pileCash;
    const MoneyCommand command = GetParam().command(pile);
    // Only Check tells a refusal apart. Run also returns 0 when a command is accepted but moves
    // nothing, such as a reward of zero.
    EXPECT_EQ(manager->Money().Check(command), std::nullopt);
    EXPECT_EQ(manager->Money().Run(command), 0);
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(pile.Cash, GetParam().pileCash);
    EXPECT_FALSE(store->HasKey("model"));
    EXPECT_FALSE(store->HasKey("Cash" + pile.ID));
    EXPECT_EQ(pileCounter.count + gameCounter.count, 0);
    EXPECT_TRUE(changes.empty());
    const CashLedger& ledger = manager->Ledger;
    // Adding the counters is enough here: one command runs per test, so two wrong bookings of
    // opposite sign are not expected to cancel out. A payment of -10 booked by mistake would show
    // as -10.
    EXPECT_EQ(ledger.Spent + ledger.Collected + ledger.AdRewards, 0);
    EXPECT_EQ(manager->Stats.StayFees + manager->Stats.EntranceFees, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyRunnerRefuses,
    ::testing::Values(
        RefusedCase{"PaymentAboveTheBalance", 7,
                    [](EntityModel& p) { return MoneyCommand::Payment(p, 101, kAt); }},
        RefusedCase{"PaymentOfNothing", 7,
                    [](EntityModel& p) { return MoneyCommand::Payment(p, 0, kAt); }},
        RefusedCase{"NegativePayment", 7,
                    [](EntityModel& p) { return MoneyCommand::Payment(p, -10, kAt); }},
        RefusedCase{
            "NegativeFee", 7,
            [](EntityModel& p) { return MoneyCommand::Fee(MoneyChangeKind::StayFee, p, -3, kAt); }},
        RefusedCase{
            "NegativeReward", 7,
            [](EntityModel&) { return MoneyCommand::Reward(MoneyChangeKind::AdReward, -500); }},
        RefusedCase{"EmptyPile", 0, [](EntityModel& p) { return MoneyCommand::Collect(p, kAt); }},
        RefusedCase{"PileInDebt", -4, [](EntityModel& p) { return MoneyCommand::Collect(p, kAt); }},
        RefusedCase{"FeeWithoutAPile", 7,
                    [](EntityModel&) {
                        // Filled in by hand because the fee factory takes a pile. The amount of 5
                        // is valid, which leaves the absent pile as the reason to refuse.
                        MoneyCommand fee;
                        fee.Kind = MoneyChangeKind::EntranceFee;
                        fee.Amount = 5;
                        return fee;
                    }},
        RefusedCase{"CollectionWithoutAPile", 7,
                    [](EntityModel&) {
                        MoneyCommand collect;
                        collect.Kind = MoneyChangeKind::PileCollected;
                        return collect;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A level reward of 0 is still paid as the pop-up pays it: saved and told,
// though no money moved, so nothing is announced.
TEST_F(MoneyRunnerTest, ARewardOfNothingSavesAndTellsButAnnouncesNothing) {
    // Unlike a payment of 0, which is refused, this goes through, so the return value of 0 is not
    // enough and the save and the notification are checked as well.
    EXPECT_EQ(manager->Money().Run(MoneyCommand::Reward(MoneyChangeKind::LevelReward, 0)), 0);
    EXPECT_TRUE(store->HasKey("model"));
    EXPECT_EQ(gameCounter.count, 1);
    EXPECT_TRUE(changes.empty());
}

// Near the top of 64 bits every sum stops at the limit instead of wrapping,
// and what does not fit stays where it was.
TEST_F(MoneyRunnerTest, SumsStopAtTheLimitAndWhatDoesNotFitStaysInThePile) {
    // There is room for 30 in the balance and 100 in the pile, so 30 moves and 70 stays behind.
    manager->Model()->Cash = kMax - 30;
    pile.Cash = 100;
    EXPECT_EQ(manager->Money().Run(MoneyCommand::Collect(pile, kAt)), 30);
    EXPECT_EQ(Balance(), kMax);
    EXPECT_EQ(pile.Cash, 70);
    EXPECT_EQ(GameModel::Load(config)->Cash, kMax);
    EXPECT_EQ(GameModel::LoadPlaceCash(pile.ID), 70);

    // A full balance takes nothing more: the pile keeps all of it.
    EXPECT_EQ(manager->Money().Run(MoneyCommand::Collect(pile, kAt)), 0);
    EXPECT_EQ(pile.Cash, 70);
    EXPECT_EQ(manager->Money().Run(MoneyCommand::Reward(MoneyChangeKind::AdReward, 500)), 0);
    EXPECT_EQ(Balance(), kMax);

    // A pile at the limit takes only what fits of a fee.
    pile.Cash = kMax - 5;
    // The pile has room for 5 of the 12, and the return value reports the part that was added, not
    // the fee that was asked.
    EXPECT_EQ(manager->Money().Run(MoneyCommand::Fee(MoneyChangeKind::StayFee, pile, 12, kAt)), 5);
    EXPECT_EQ(pile.Cash, kMax);
    // The two are the collection of 30 and the fee of 5; the collection and the reward that met a
    // full balance add none.
    EXPECT_EQ(changes.size(), 2u) << "only changes that moved money are announced";

    // The ledger's own sums stop at the limit too.
    manager->Ledger.Collected = kMax - 1;
    // With the balance emptied, all 50 can move, so the ledger is the only sum that reaches its
    // limit: kMax - 1 plus 50 stops at kMax.
    manager->Model()->Cash = 0;
    pile.Cash = 50;
    manager->Money().Run(MoneyCommand::Collect(pile, kAt));
    EXPECT_EQ(manager->Ledger.Collected, kMax);
    manager->Money().OpenLedger(kMax);
    EXPECT_EQ(manager->Ledger.Opening, kMax);
}

// Signed overflow is undefined in C++, so the limit has to be enforced without relying on a
// wrapped sum. The second case ends one below the limit and must stay exact, and the last crosses
// no limit with mixed signs.
TEST(MoneyAddTest, StopsAtEitherLimit) {
    EXPECT_EQ(money::Add(kMax, 1), kMax);
    EXPECT_EQ(money::Add(kMax - 3, 2), kMax - 1);
    EXPECT_EQ(money::Add(std::numeric_limits<int64_t>::min(), -1),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(money::Add(-5, 3), -2);
}

}  // namespace
}  // namespace bellhop::level
