/*
 * Headless runs of the real game in which a simulated player walks to a spot, either where the
 * guide's arrow points or an upgrade spot that is still waiting. In each pass of the play loops
 * the state left by the previous frame is read, a direction is worked out by path steering, and a
 * virtual stick feeds it into the runtime's events before the next fixed step. What the guide, its
 * view and the manager show on the way is collected and checked once the loop ends. A store must
 * be prepared before its runtime is made, because the save decides which steps and spots the
 * player meets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PinnedLanguage.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/PathSteering.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "app/headless/HeadlessGame.h"
#include "core/Context.h"
#include "game/GamePlayState.h"
#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/entity/AreaView.h"
#include "level/guide/GuideModule.h"
#include "level/guide/GuideTexts.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/reception/ReceptionController.h"
#include "level/unit/PlayerView.h"
#include "platform/content/Texts.h"
#include "platform/scene/Transform.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"

namespace bellhop::app {
namespace {

using level::GuideModule;
using level::GuideStep;
using platform::StoredSettings;

// A new player in the first hotel who does nothing but walk to where the
// guide's arrow points and stand there until it points elsewhere.
class FollowTheArrow : public testing::HeadlessGame {
protected:
    // What one run of Play observed. A time that is still empty at the end means the guide never
    // reported that step done.
    struct Seen {
        std::optional<double> checkedIn;
        std::optional<double> collected;
        std::optional<double> bought;
        // Holds changes of target only, so a step pointed at for many frames in a row is one
        // entry, yet it can appear again after another step.
        std::vector<GuideStep> pointedAt;
        std::string firstLine;
        int framesWithoutTarget = 0;
    };

    // Gives null until the game has reached its play state, so callers ask again after each frame
    // and test the result.
    const GuideModule* Guide(GameRuntime& runtime) const {
        const game::GamePlayState* play = game::GamePlayState::Current(runtime.GameContext());
        return play ? play->FindModule<GuideModule>() : nullptr;
    }

    // Plays `seconds` of game time from a fresh save, following the arrow.
    Seen Play(GameRuntime& runtime, double seconds) {
        VirtualStick stick(ScriptedInput::StickSettings());
        PathSteering steering;
        Seen seen;
        runtime.Start();
        // Game time moves only through the Frame call at the end of each pass, so the length of a
        // run does not depend on how fast the machine is.
        while (runtime.gameSeconds() < seconds) {
            const double now = runtime.gameSeconds();
            glm::vec2 direction(0.0f);
            const GuideModule* guide = Guide(runtime);
            auto* manager =
                runtime.GameContext() ? runtime.GameContext()->Find<level::GameManager>() : nullptr;
            // While the level is still loading, one of these is missing. The pass then leaves the
            // direction at zero but still runs its frame, which is what lets loading go on.
            if (guide && manager && manager->Player) {
                const auto& target = guide->CurrentTarget();
                if (target) {
                    if (seen.pointedAt.empty() || seen.pointedAt.back() != target->step) {
                        seen.pointedAt.push_back(target->step);
                    }
                    // A target can be set while the arrow is not yet shown, so the line is taken
                    // from the first frame in which it is, and kept as a copy.
                    if (seen.firstLine.empty() && guide->View()->ArrowShown()) {
                        seen.firstLine = std::string(guide->View()->ArrowLine());
                    }
                    const glm::vec3 player = manager->Player->View()->Position();
                    const glm::vec3 goal = target->spot->Transform()->position();
                    // Distance is measured on the floor, ignoring height. The player stops well
                    // inside the circle: with a radius of 1.0 he walks until he is 0.4 away, then
                    // the direction stays zero and he stands there.
                    if (std::hypot(goal.x - player.x, goal.z - player.z) > target->radius * 0.4f) {
                        direction = steering.Toward(*runtime.GameContext(), player, goal, now);
                    }
                } else {
                    ++seen.framesWithoutTarget;
                }
                // Keeps the first time only. It sits outside the target branch, so a step is also
                // timed in a frame where the guide points at nothing.
                auto mark = [&](std::optional<double>& when, GuideStep step) {
                    if (!when && guide->IsDone(step)) {
                        when = now;
                    }
                };
                mark(seen.checkedIn, GuideStep::CheckIn);
                mark(seen.collected, GuideStep::CollectPile);
                mark(seen.bought, GuideStep::Buy);
            }
            // The direction starts from zero in each pass, so arriving or losing the target lets
            // go of the stick.
            stick.SetStick(direction);
            stick.Update(runtime.events());
            runtime.Frame(HeadlessRunner::kStep);
        }
        return seen;
    }
};

// The player changes the language in the settings while the arrow shows:
// its words follow at once, not at the next step.
TEST_F(FollowTheArrow, ALanguageChangedInPlayChangesTheArrowsWords) {
    Prepare([](StoredSettings& store) { store.DeleteAll(); });
    GameRuntime::Options options = RunOptions(11);
    // Set after RunOptions, which chooses Chinese. Starting in English makes the later switch to
    // Chinese a real change.
    options.language = platform::Language::English;
    GameRuntime runtime(options);
    runtime.Start();
    const GuideModule* guide = nullptr;
    // The guide is null in the first pass and perhaps for some frames after, so it is tested
    // before its view is asked. The time limit keeps a missing arrow from looping forever.
    while (runtime.gameSeconds() < 30.0 && !(guide && guide->View()->ArrowShown())) {
        runtime.Frame(HeadlessRunner::kStep);
        guide = Guide(runtime);
    }
    ASSERT_TRUE(guide && guide->View()->ArrowShown()) << "no arrow in half a minute";
    // An own copy, since the line is compared again after the words have changed.
    const std::string english(guide->View()->ArrowLine());
    EXPECT_EQ(english, platform::Texts::Get("guide.checkIn"));

    const PinnedLanguage chinese(platform::Language::Chinese);
    // One frame is all the view gets to change its words. The expected text is looked up again
    // afterwards and so follows the new language, while the comparison with the English copy
    // proves that the line really changed.
    runtime.Frame(HeadlessRunner::kStep);
    ASSERT_TRUE(guide->View()->ArrowShown());
    EXPECT_EQ(guide->View()->ArrowLine(), platform::Texts::Get("guide.checkIn"));
    EXPECT_NE(guide->View()->ArrowLine(), english);
}

// The same new player in each language of the game.
class FollowTheArrowIn : public FollowTheArrow,
                         public ::testing::WithParamInterface<platform::Language> {};

TEST_P(FollowTheArrowIn, ANewPlayerChecksInWithinHalfAMinuteThenCollectsAndBuys) {
    Prepare([](StoredSettings& store) { store.DeleteAll(); });
    GameRuntime::Options options = RunOptions(11);
    options.language = GetParam();
    GameRuntime runtime(options);
    const Seen seen = Play(runtime, 300.0);
    auto* manager = runtime.GameContext()->Find<level::GameManager>();
    ASSERT_NE(manager, nullptr);

    ASSERT_TRUE(seen.checkedIn) << "the arrow never led to a check-in";
    EXPECT_LE(*seen.checkedIn, 30.0)
        << "the first guest checked in after " << *seen.checkedIn << " game seconds";
    ASSERT_TRUE(seen.collected) << "the arrow never led to a pile";
    ASSERT_TRUE(seen.bought) << "the arrow never led to a purchase in five minutes";
    // Strict order: the times are taken once per frame, so two steps first seen done in the same
    // frame would be equal and fail here.
    EXPECT_LT(*seen.checkedIn, *seen.collected);
    EXPECT_LT(*seen.collected, *seen.bought);
    ASSERT_GE(seen.pointedAt.size(), 3u);
    EXPECT_EQ(seen.pointedAt[0], GuideStep::CheckIn) << "the first thing shown is the desk";
    EXPECT_EQ(seen.firstLine, platform::Texts::Get("guide.checkIn"))
        << "the arrow's line in the run's language";

    // What the guide counted is what happened.
    EXPECT_GT(manager->Stats.EntranceFees, 0);
    EXPECT_GT(manager->Ledger.Collected, 0);
    EXPECT_GT(manager->Ledger.Spent, 0);
    // The saved steps are a bit mask. Each check masks out its own bit, so other steps done during
    // the five minutes do not disturb it.
    const int32_t saved = game::GameModel::LoadGuideSteps();
    EXPECT_EQ(saved & level::GuideBit(GuideStep::CheckIn), level::GuideBit(GuideStep::CheckIn));
    EXPECT_EQ(saved & level::GuideBit(GuideStep::Buy), level::GuideBit(GuideStep::Buy))
        << "each step is saved as it is done";
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, FollowTheArrowIn,
                         ::testing::Values(platform::Language::English,
                                           platform::Language::Chinese),
                         [](const ::testing::TestParamInfo<platform::Language>& info) {
                             // The code becomes part of the test's name, so it must be unique
                             // among the languages and made of characters GoogleTest accepts in
                             // names.
                             return std::string(platform::Texts::Code(info.param));
                         });

TEST_F(FollowTheArrow, TheLastStepIsTheAreaWhoseLevelHasComeAndThenTheGuideIsGone) {
    // The four first steps done, the hotel at level 2: area 2 opens, and
    // the balance pays its 300.
    const int32_t firstFour = level::kGuideAllSteps & ~level::GuideBit(GuideStep::BuyArea);
    // DeleteAll has to come first or it would wipe the keys written after it. The 2 at the end of
    // the level key is the hotel that SaveCash puts into the model. Only the BuyArea bit is
    // cleared from the full mask, so that is the one step left to point at.
    Prepare([&](StoredSettings& store) {
        store.DeleteAll();
        SaveCash(store, 1000);
        store.SetInt("HotelLvl2", 2);
        store.SetInt("GuideSteps", firstFour);
    });
    GameRuntime runtime(RunOptions(11));
    const Seen seen = Play(runtime, 40.0);
    ASSERT_FALSE(seen.pointedAt.empty());
    EXPECT_EQ(seen.pointedAt[0], GuideStep::BuyArea) << "a step not done comes before reminders";
    const GuideModule* guide = Guide(runtime);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->IsDone(GuideStep::BuyArea)) << "the arrow led onto the area's spot";
    // Read from the running game's own store while the runtime is alive. The fallback of 0 makes a
    // key that was never written fail the check.
    EXPECT_EQ(StoredSettings::Current().GetInt("IsPurchasedHotel2Area2", 0), 1);
    EXPECT_EQ(game::GameModel::LoadGuideSteps(), level::kGuideAllSteps);
    EXPECT_FALSE(guide->CurrentTarget().has_value()) << "every step done: the guide is gone";
}

TEST_F(FollowTheArrow, DoneStepsAreRememberedAndTheSwitchHidesTheArrow) {
    // Every step done: nothing is shown again.
    Prepare([](StoredSettings& store) {
        store.DeleteAll();
        store.SetInt("GuideSteps", level::kGuideAllSteps);
    });
    {
        // The inner block ends this runtime before the next Prepare rewrites the store in the same
        // folder.
        GameRuntime runtime(RunOptions(11));
        const Seen seen = Play(runtime, 20.0);
        // Play records targets rather than the drawn arrow, so an empty list means the guide had
        // no target in any frame, not just a hidden arrow.
        EXPECT_TRUE(seen.pointedAt.empty()) << "a guide finished stays finished";
    }
    // Switched off: the same fresh game shows no arrow, and switching it on
    // (as the settings screen does) brings it back at once.
    Prepare([](StoredSettings& store) {
        // Also removes the finished steps saved for the first run. With those left in, no arrow
        // would show whatever the switch said.
        store.DeleteAll();
        store.SetInt("GuideOff", 1);
    });
    GameRuntime runtime(RunOptions(11));
    Seen seen = Play(runtime, 20.0);
    EXPECT_TRUE(seen.pointedAt.empty()) << "the switch is off";
    auto* manager = runtime.GameContext()->Find<level::GameManager>();
    ASSERT_NE(manager, nullptr);
    manager->FireGuideSwitched(true);
    // The game of the run above simply goes on, with nobody steering, so a target found now comes
    // from the switch and not from a walk.
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Frame(HeadlessRunner::kStep);
    }
    const GuideModule* guide = Guide(runtime);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->CurrentTarget().has_value()) << "guests wait at the desk";
}

}  // namespace
}  // namespace bellhop::app

namespace bellhop::app {
namespace {

// Hears the refused steps, as the sound will.
struct RefusalListener : platform::Object {
    // Keeps each refusal in order of arrival, so that the count shows whether one step was
    // reported more than once.
    std::vector<level::StepRefused> heard;
    void OnRefused(const level::StepRefused& refused) { heard.push_back(refused); }
};

class WaitingSpots : public testing::HeadlessGame {};

TEST_F(WaitingSpots, StandingOnASpotThatWaitsSaysWhyAndARefusedStepIsHeardOnce) {
    using level::WaitReason;
    // One row is one game. The save is set so that a single reason can hold the spot back: with
    // 1000 cash the price is covered, leaving progress or level, and with progress 2 the upgrade
    // is open, leaving cash.
    struct Case {
        const char* what;
        int cash;
        int progress;
        // The spot walked to: the reception's upgrade spot, or area 2's.
        bool area;
        WaitReason reason;
        int64_t needed;
        int64_t have;
        const char* line;
        // True when the step onto the spot is refused outright, false when the balance first pays
        // a part and the refusal comes once it has run out.
        bool refused;
    };
    // The reception's first upgrade needs progress 2 and costs 150; area 2
    // waits for level 2 and costs 300.
    const Case cases[] = {
        {"progress", 1000, 0, false, WaitReason::Progress, 2, 0, "需要进度 2（现在 0）", true},
        {"no cash", 0, 2, false, WaitReason::Cash, 150, 0, "还差 <sprite name=\"CashIcon\">150",
         true},
        {"some cash", 100, 2, false, WaitReason::Cash, 150, 100,
         "还差 <sprite name=\"CashIcon\">50", false},
        {"level", 1000, 0, true, WaitReason::Level, 2, 1, "需要等级 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one data folder, so the store is emptied each time to keep one case's
        // progress and cash out of the next.
        Prepare([&](StoredSettings& store) {
            store.DeleteAll();
            SaveCash(store, c.cash);
            store.SetInt("HotelProgress2", c.progress);
        });
        GameRuntime runtime(RunOptions(5));
        VirtualStick stick(ScriptedInput::StickSettings());
        PathSteering steering;
        // Declared after the runtime and so destroyed before it, which is why it has to be taken
        // off the manager's event at the end of the case.
        RefusalListener listener;
        level::GameManager* manager = nullptr;
        const level::GuideModule* guide = nullptr;
        std::optional<level::SpotWait> seen;
        std::string tag;
        runtime.Start();
        // Runs its full time even after the wait was seen, with the player still standing on the
        // spot, so a refusal repeated while standing would be heard too.
        while (runtime.gameSeconds() < 12.0) {
            if (!manager && runtime.GameContext()) {
                if ((manager = runtime.GameContext()->Find<level::GameManager>())) {
                    // Added in the first pass that finds the manager. Nothing steers the player
                    // before that, so no refusal from his walk can be missed.
                    manager->STEP_REFUSED().Add(&listener, &RefusalListener::OnRefused);
                    guide = game::GamePlayState::Current(runtime.GameContext())
                                ->FindModule<level::GuideModule>();
                }
            }
            glm::vec2 direction(0.0f);
            if (manager && manager->Player && guide) {
                const level::ItemController* spot = c.area ? manager->FindArea(2)->ItemBuyUpdate()
                                                           : manager->Reception->ItemBuyUpdate();
                const glm::vec3 player = manager->Player->View()->Position();
                const glm::vec3 goal = spot->Transform()->position();
                if (std::hypot(goal.x - player.x, goal.z - player.z) > spot->Radius() * 0.3f) {
                    direction = steering.Toward(*runtime.GameContext(), player, goal,
                                                runtime.gameSeconds());
                }
                // Only the first wait is kept, with the tag read in the same pass, because the
                // figures can move while he stands there: with 100 cash against 150, Have falls as
                // the balance is paid in.
                if (!seen && guide->StandingWait().Reason != WaitReason::None) {
                    seen = guide->StandingWait();
                    tag = std::string(guide->View()->ReasonLine());
                    EXPECT_TRUE(guide->View()->ReasonShown()) << "the tag shows at once";
                }
            }
            stick.SetStick(direction);
            stick.Update(runtime.events());
            runtime.Frame(HeadlessRunner::kStep);
        }
        ASSERT_NE(manager, nullptr);
        manager->STEP_REFUSED().Remove(&listener, &RefusalListener::OnRefused);
        ASSERT_TRUE(seen) << "the player never stood on a spot that says why it waits";
        EXPECT_EQ(seen->Reason, c.reason);
        EXPECT_EQ(seen->Needed, c.needed);
        EXPECT_EQ(seen->Have, c.have);
        EXPECT_EQ(tag, c.line);
        if (c.refused) {
            // The player stands on the spot for the rest of the run, so a size of 1 shows that the
            // refusal belongs to stepping on and is not sent per frame.
            ASSERT_EQ(listener.heard.size(), 1u) << "one refusal for one step onto the spot";
            EXPECT_EQ(listener.heard[0].Wait, *seen);
            EXPECT_FALSE(listener.heard[0].PlaceID.empty());
        } else {
            // Part of the price is taken: that step is not refused, the
            // balance running out is.
            ASSERT_EQ(listener.heard.size(), 1u);
            EXPECT_EQ(listener.heard[0].Wait.Have, 0);
            // With 100 of the 150 already paid, nothing is left in the balance and 50 is still
            // owed, the same 50 the tag named at the start.
            EXPECT_EQ(listener.heard[0].Wait.Missing(), 50);
        }
    }
}

}  // namespace
}  // namespace bellhop::app
