/*
 * Plays the level-up rule against a saved game and a table of area shares. Point saves the new
 * progress, asks CompletedLvl which level that finishes, and hands the answer to RaiseLvl; the
 * fixture listens to LEVEL_CHANGED and records the new levels. The tests compare that record with
 * the level stored in the model. BookLvl is the quiet path: it moves the same stored level without
 * the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "level/GameManager.h"
#include "level/LevelProgression.h"
#include "level/LevelTestSupport.h"
#include "level/LevelView.h"
#include "records/GameModel.h"

namespace bellhop::level {
namespace {

using testing::SavedGameFixture;

// A hotel whose areas 1, 2, 3 grant the given shares, played one progress
// point at a time as the progress sprites do.
class LevelUpTest : public SavedGameFixture {
protected:
    void SetUp() override {
        // The base opens the settings store and fills config, and GameManager is built from that
        // config, so this call comes first.
        SavedGameFixture::SetUp();
        manager = std::make_unique<GameManager>(config);
        manager->LEVEL_CHANGED().Add(this, &LevelUpTest::OnLevelChanged);
    }
    void TearDown() override {
        // The manager goes before the base closes the store, so it does not outlive the store it
        // was created over.
        manager.reset();
        SavedGameFixture::TearDown();
    }

    // Areas are numbered from 1 in list order. AddLvl comes before AddReward because a reward for
    // an area not yet in the table is dropped.
    void Shares(std::initializer_list<int32_t> shares) {
        int32_t area = 1;
        for (int32_t share : shares) {
            view.AddLvl(area);
            view.AddReward(area, share);
            ++area;
        }
    }

    // One point: saved, then the rule without its reward lookup.
    std::optional<int32_t> Point() {
        game::GameModel& model = *manager->Model();
        const int32_t progress = model.LoadProgress() + 1;
        model.SaveProgress(progress);
        const std::optional<int32_t> completed =
            LevelProgression::CompletedLvl(model, view, progress);
        if (completed) {
            LevelProgression::RaiseLvl(*manager, *completed);
        }
        return completed;
    }

    void OnLevelChanged(int32_t lvl) { levels.push_back(lvl); }

    LevelView view;
    std::unique_ptr<GameManager> manager;
    std::vector<int32_t> levels;
};

TEST_F(LevelUpTest, TheLevelRisesExactlyAtEachCumulativeTargetAndStopsAtTheLast) {
    Shares({10, 20, 15});
    ASSERT_EQ(manager->Model()->LoadLvl(), 1) << "a hotel starts at level 1";
    std::vector<int32_t> risesAt;
    for (int32_t i = 0; i < 60; ++i) {
        if (Point()) {
            risesAt.push_back(manager->Model()->LoadProgress());
        }
    }
    EXPECT_EQ(risesAt, (std::vector<int32_t>{10, 30, 45}))
        << "the target of level 2 is 30 (10 + 20), not 20";
    EXPECT_EQ(levels, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(manager->Model()->LoadLvl(), 4) << "MaxLevels is never exceeded";
    EXPECT_EQ(manager->Model()->LoadProgress(), 60) << "progress keeps growing at the last level";
}

TEST_F(LevelUpTest, ALevelWithoutShareIsLeftOnTheNextPoint) {
    // The zero share gives level 2 the same target as level 1: 10. Point 10 meets both but raises
    // one level; point 11 then finds level 2 already past its target and raises to 3, whose own
    // target is 15.
    Shares({10, 0, 5});
    for (int32_t i = 0; i < 10; ++i) {
        Point();
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{2})) << "one point raises one level at most";
    Point();
    EXPECT_EQ(levels, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(manager->Model()->LoadLvl(), 3);
}

TEST_F(LevelUpTest, TheCompletedLevelIsTheOneWhoseAreaPaysTheReward) {
    Shares({3, 4});
    // The next Point brings 7, which meets both targets, 3 and 3 + 4. The stored level, still 1,
    // decides which one is completed.
    manager->Model()->SaveProgress(6);
    // At level 1 with progress 7 the completed level is 1, so area map
    // entry 1 (the area whose target level is 1) pays.
    EXPECT_EQ(Point(), std::optional<int32_t>(1));
    EXPECT_EQ(manager->Model()->LoadLvl(), 2);
}

TEST_F(LevelUpTest, BookingAtQuitRaisesTheLevelSilently) {
    Shares({5, 5});
    game::GameModel& model = *manager->Model();
    EXPECT_FALSE(LevelProgression::BookLvl(model, view, 4));
    EXPECT_TRUE(LevelProgression::BookLvl(model, view, 5));
    EXPECT_EQ(model.LoadLvl(), 2);
    EXPECT_TRUE(levels.empty()) << "no LEVEL_CHANGED while quitting";
    // Two areas make level 3 the last, so even 100 against a target of 10 books nothing.
    model.SaveLvl(3);
    EXPECT_FALSE(LevelProgression::BookLvl(model, view, 100)) << "the last level stays";
    EXPECT_EQ(model.LoadLvl(), 3);
}

}  // namespace
}  // namespace bellhop::level
