#include <gtest/gtest.h>

#include <string>

#include "level/GameManager.h"
#include "level/LevelTestSupport.h"
#include "level/entity/PaymentStep.h"
#include "records/GameModel.h"

namespace bellhop::level {
namespace {

class PaymentStepTest : public testing::SavedGameFixture {};

// One frame of paying: at most 10, never more than the balance or the rest
// of the price; the record is saved at once and the play's ledger books it.
TEST_F(PaymentStepTest, TakesAtMostTenAndNeverMoreThanIsOwed) {
    struct Case {
        int64_t balance;
        int32_t owed;
        int32_t paid;
    };
    const Case cases[] = {{25, 40, 10}, {3, 40, 3},  {10, 40, 10}, {100, 4, 4},
                          {0, 40, 0},   {-5, 40, 0}, {50, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " owing " + std::to_string(c.owed));
        GameManager manager(config);
        game::GameModel* model = manager.Model();
        model->Cash = c.balance;
        const std::string savedBefore = store->GetString("model", "");
        int32_t owed = c.owed;
        EXPECT_EQ(PaymentStep::Pay(manager, owed), c.paid);
        EXPECT_EQ(manager.Ledger.Spent, c.paid);
        EXPECT_EQ(owed, c.owed - c.paid);
        EXPECT_EQ(model->Cash, c.balance - c.paid);
        if (c.paid > 0) {
            EXPECT_EQ(game::GameModel::Load(config)->Cash, c.balance - c.paid) << "saved at once";
        } else {
            EXPECT_EQ(store->GetString("model", ""), savedBefore) << "nothing paid, nothing saved";
        }
    }
}

}  // namespace
}  // namespace bellhop::level
