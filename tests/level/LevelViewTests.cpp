/*
 * Checks the table that turns area rewards into hotel levels. AddLvl opens an entry, AddReward
 * adds to it, MaxProgress sums the shares up to a level number, and MaxLevels is one more than the
 * number of entries. On top of that come the completion rule, the limits of 32-bit progress, and
 * the share a room brings in through EntityModule. Tests of broken content and of the diagnostic
 * read the log through a LogCapture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "level/LevelView.h"
#include "level/entity/EntityModule.h"
#include "level/entity/RoomModel.h"
#include "platform/LogSink.h"
#include "records/config/RoomConfig.h"

namespace bellhop::level {
namespace {

using core::testing::LogCapture;

// The hotel of the examples: areas 1, 2 and 3 whose places grant 10, 20 and
// 15 progress.
class LevelTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The entries must exist before the rewards below, since a reward for an unknown area
        // changes nothing.
        for (int32_t area : {1, 2, 3}) {
            view.AddLvl(area);
        }
        view.AddReward(1, 10);
        // Two places in one area add up: 12 + 8 = 20.
        view.AddReward(2, 12);
        view.AddReward(2, 8);
        view.AddReward(3, 15);
    }

    LevelView view;
};

TEST_F(LevelTableTest, TargetsAreCumulativeAndTheLastLevelIsOnePastTheAreas) {
    EXPECT_EQ(view.MaxLevels(), 4);
    // Level 2 needs 10 + 20 = 30 and level 3 needs 45. Level 4 has no area of its own and stays at
    // 45; numbers below 1 give 0.
    const std::pair<int32_t, int32_t> targets[] = {{-1, 0}, {0, 0},  {1, 10},
                                                   {2, 30}, {3, 45}, {4, 45}};
    for (const auto& [lvl, target] : targets) {
        EXPECT_EQ(view.MaxProgress(lvl), target) << "level " << lvl;
    }
}

TEST_F(LevelTableTest, DiagnosticWritesOneInformationLinePerLevelInTableOrder) {
    LogCapture capture;
    view.DedugLvlProgreses();
    std::vector<std::string> texts;
    for (const auto& line : capture.lines) {
        EXPECT_EQ(line.level, platform::LogLevel::Info);
        texts.push_back(line.text);
    }
    // The lines show an area's own share, 20 for level 2, and not the cumulative target of 30.
    EXPECT_EQ(texts, (std::vector<std::string>{"Lvl: 1 Progress: 10", "Lvl: 2 Progress: 20",
                                               "Lvl: 3 Progress: 15"}));
}

TEST(LevelTableOrderTest, KeepsInsertionOrderButSumsByLevelNumber) {
    LevelView view;
    view.AddLvl(3);
    view.AddLvl(1);
    view.AddLvl(2);
    view.AddReward(3, 5);
    view.AddReward(1, 7);
    view.AddReward(2, 11);
    EXPECT_EQ(view.ProgressMaxMap(), (LevelView::ProgressTable{{3, 5}, {1, 7}, {2, 11}}));
    EXPECT_EQ(view.MaxProgress(1), 7) << "level 3 comes first in the table but is above level 1";
    // 7 + 11 = 18: the 5 of level 3 is left out although its entry stands first.
    EXPECT_EQ(view.MaxProgress(2), 18);
    EXPECT_EQ(view.MaxProgress(3), 23);
}

TEST(LevelTableBrokenContentTest, ARepeatedLevelOrAnUnknownOneIsNamedAndChangesNothing) {
    LevelView view;
    view.AddLvl(1);
    view.AddReward(1, 4);
    // Capturing starts after the valid entries, so the two broken calls account for both expected
    // lines.
    LogCapture capture;
    // The repeat must neither reset the 4 already granted nor add a second entry, which would
    // raise MaxLevels to 3.
    view.AddLvl(1);
    view.AddReward(9, 6);
    EXPECT_EQ(view.ProgressMaxMap(), (LevelView::ProgressTable{{1, 4}}));
    EXPECT_EQ(view.MaxLevels(), 2);
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0].level, platform::LogLevel::Warning);
    EXPECT_NE(capture.lines[0].text.find("level 1"), std::string::npos) << capture.lines[0].text;
    EXPECT_NE(capture.lines[1].text.find("area numbered 9"), std::string::npos)
        << capture.lines[1].text;
}

TEST(LevelTableEmptyTest, AHotelWithoutAreasHasOneLevelAndNoTarget) {
    LevelView view;
    // With no entries, level 1 is both the first and the last.
    EXPECT_EQ(view.MaxLevels(), 1);
    EXPECT_EQ(view.MaxProgress(1), 0);
}

// The level-up rule the play and the content check share: a level is left
// once its target is reached, except the last one.
TEST_F(LevelTableTest, ALevelIsCompletedAtItsTargetAndTheLastLevelNever) {
    const LevelTable& table = view.Table();
    struct Case {
        int32_t lvl;
        int64_t progress;
        bool completes;
    };
    // The pairs 9/10 and 29/30 pin the exact point of change. Level 1 at 45 shows that progress
    // well past a target still completes the level, and level 5 that a number beyond the last
    // completes nothing.
    const Case cases[] = {{1, 9, false},  {1, 10, true},    {1, 45, true},
                          {2, 29, false}, {2, 30, true},    {3, 45, true},
                          {4, 45, false}, {4, 1000, false}, {5, 1000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.Completes(c.lvl, c.progress), c.completes)
            << "level " << c.lvl << " at " << c.progress;
    }
    EXPECT_FALSE(table.IsLastLvl(3));
    EXPECT_TRUE(table.IsLastLvl(4));
}

// Content may grant more progress than the saved 32-bit count holds: the
// sums do not wrap, and the target the game shows stays out of reach.
TEST(LevelTableLimitsTest, LargeRewardsAddUpWithoutWrapping) {
    LevelView view;
    view.AddLvl(1);
    view.AddLvl(2);
    view.AddReward(1, 2'000'000'000);
    view.AddReward(2, 2'000'000'000);
    // The sum is past the 32-bit maximum and would wrap to -294,967,296, so the table adds in 64
    // bits. The view's own MaxProgress holds the result at 2,147,483,647.
    EXPECT_EQ(view.Table().MaxProgress(2), 4'000'000'000);
    EXPECT_EQ(view.MaxProgress(2), 2'147'483'647);
    // Completion compares with the full 64-bit target. Compared with the capped one, a full 32-bit
    // count would wrongly finish level 2.
    EXPECT_FALSE(view.Table().Completes(2, 2'147'483'647));
}

TEST(RoomShareTest, ARoomAddsItsPurchaseRewardAndOneUpgradeRewardPerLevelAboveZero) {
    struct Case {
        size_t entries;
        int32_t total;
    };
    // An empty table is broken content: the room is still worth its purchase.
    const Case cases[] = {{4, 11}, {1, 2}, {0, 2}};
    for (const Case& c : cases) {
        game::RoomConfig config;
        config.Area = 2;
        config.PurchaseProgressReward = 2;
        config.UpdateProgressReward = 3;
        // Entry 0 is the purchased state and earns no upgrade reward: four entries give 2 + 3 * 3
        // = 11 and one gives 2. Zero entries must not count as minus one upgrade, which would give
        // -1.
        config.Lvls.resize(c.entries);
        LogCapture quiet;
        RoomModel room("Hotel2Room1", 0, EntityType::Room, config, 0);

        LevelView view;
        view.AddLvl(1);
        view.AddLvl(2);
        // The room takes its area from the config, so the share goes to entry 2 and entry 1 stays
        // at 0.
        view.AddReward(room.Area, EntityModule::RoomProgressTotal(room));
        EXPECT_EQ(view.ProgressMaxMap(), (LevelView::ProgressTable{{1, 0}, {2, c.total}}))
            << c.entries << " entries";
    }
}

}  // namespace
}  // namespace bellhop::level
