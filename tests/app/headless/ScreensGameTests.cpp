/*
 * Drives the game's screens as a player would, by clicking widgets by path, and checks the screen,
 * the model and the stored keys against each other. Most tests start the game, open a screen from
 * the play HUD, act, and let enough seconds pass for a video or a splash to end before they look.
 * Some take the runtime down and start it again on the same folder to show that a choice was
 * really saved. The simulated store stands in for the ad SDK, and a test can change its behaviour
 * at Start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ScreensGameFixture.h"
#include "ads/KestoSDK.h"
#include "core/Messenger.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModel.h"
#include "level/unit/PlayerView.h"
#include "platform/WallClock.h"
#include "platform/camera/RenderTexture.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "records/GameConstants.h"
#include "records/config/ShopProductWithScenarioConfig.h"
#include "ui/developer/DeveloperHudMediator.h"
#include "ui/gameplay/LevelUpHudMediator.h"
#include "ui/gameplay/NoticeBannerView.h"
#include "ui/hotels/HotelsHudMediator.h"
#include "ui/shop/ShopDate.h"
#include "ui/shop/ShopProductView.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::app::testing {
namespace {

// The first three are prefixes ending in a slash, to which a widget's name is added; the tip is a
// complete path.
const std::string kHud = "Game/Canvas/GamePlayHud/";
const std::string kShop = "Game/Canvas/ShopHud/Panel/";
const std::string kPlayers = "Game/Canvas/PlayersHud/Panel/";
const std::string kTip = "Ads/Canvas/Tips";

// Starts from the default behaviour, so a test names only the setting it changes.
ads::SimulatedStoreSdk::Behaviour StoreThat(
    const std::function<void(ads::SimulatedStoreSdk::Behaviour&)>& change) {
    ads::SimulatedStoreSdk::Behaviour behaviour;
    change(behaviour);
    return behaviour;
}

TEST_F(ScreensGame, WatchedCashAdInTheShopPaysThePressedCardOnceAndStartsItsCooldown) {
    Start();
    Click(kHud + "Shop");
    ASSERT_TRUE(Shown("Game/Canvas/ShopHud"));
    EXPECT_NE(TextAt(kShop + "Cards/CashMedium/Price/Text").find("广告获得"), std::string::npos);
    // Taken before the video, so that the checks below catch a reward paid twice as well as one
    // not paid.
    const int64_t before = Model().Cash;

    const int64_t pays = CardPays(kShop + "Cards/CashMedium");
    Click(kShop + "Cards/CashMedium");
    EXPECT_TRUE(Shown("Ads/Canvas/Video")) << "the video plays";
    // Six seconds outlast the video, so its reward has arrived and its screen has closed.
    Seconds(6.0f);
    EXPECT_EQ(Model().Cash, before + pays);
    EXPECT_EQ(ads::ADManager::CashRewarded(), pays);
    EXPECT_FALSE(Shown("Ads/Canvas/Video"));

    // The card cools down and shows the time left; the others stay as they were.
    EXPECT_NE(TextAt(kShop + "Cards/CashMedium/Price/Text").find("ClockIcon"), std::string::npos);
    // Fade works the other way round from what its name suggests: it is shown on a card that can
    // be pressed and hidden on one that cools down.
    EXPECT_FALSE(Shown(kShop + "Cards/CashMedium/Fade"));
    EXPECT_TRUE(Shown(kShop + "Cards/CashSmall/Fade"));
    // The card's keys are its product id with a suffix: here cash_medium followed by scenarioIndex
    // for the place in the schedule, and by scenarioDate for the end of the wait.
    EXPECT_EQ(Store().GetInt("cash_mediumscenarioIndex"), 1);
    EXPECT_TRUE(Store().HasKey("cash_mediumscenarioDate"));

    // Pressed while cooling down, the card asks for no video.
    Click(kShop + "Cards/CashMedium");
    EXPECT_FALSE(Shown("Ads/Canvas/Video"));
    // Nothing more is paid afterwards, and the saved balance is the shown one.
    Seconds(6.0f);
    EXPECT_EQ(Model().Cash, before + pays);
    // Loads a second model from the stored record, so the comparison does not rest on the one in
    // memory.
    EXPECT_EQ(game::GameModel::Load(*runtime->GameContext()->Get<game::GameConfig>())->Cash,
              before + pays);

    // Reopened, the shop reads the saved date: still cooling down.
    Click(kShop + "Close");
    EXPECT_FALSE(Shown("Game/Canvas/ShopHud"));
    Click(kHud + "Shop");
    EXPECT_NE(TextAt(kShop + "Cards/CashMedium/Price/Text").find("ClockIcon"), std::string::npos);
}

TEST_F(ScreensGame, CashCardsPayMinutesOfTheHotelsIncomeAtTheLevelReached) {
    Start();
    const std::string cards[] = {"CashSmall", "CashMedium", "CashLarge"};
    for (const int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The level is set before the shop opens, because the cards take their figures when it
        // does.
        Model().SaveLvl(level);
        Click(kHud + "Shop");
        for (const std::string& card : cards) {
            SCOPED_TRACE(card);
            const int64_t pays = CardPays(kShop + "Cards/" + card);
            EXPECT_GT(pays, 0);
            // The space before and the tag after the number make the match exact: 200 is not found
            // inside 1200 or 2000.
            EXPECT_NE(
                TextAt(kShop + "Cards/" + card + "/Amount").find(" " + std::to_string(pays) + "<"),
                std::string::npos)
                << TextAt(kShop + "Cards/" + card + "/Amount");
        }
        // The large card pays the most, and all of it arrives.
        const int64_t before = Model().Cash;
        const int64_t pays = CardPays(kShop + "Cards/CashLarge");
        // The wait this starts would block the card in the next round, so its date is deleted at
        // the end of the loop.
        Click(kShop + "Cards/CashLarge");
        Seconds(6.0f);
        EXPECT_EQ(Model().Cash, before + pays);
        Click(kShop + "Close");
        // Its cooldown over, the next level's figures are read afresh.
        Store().DeleteKey("cash_largescenarioDate");
    }
    // In the first hotel at level 1 (a room costs 40), five minutes of
    // income is a few hundred, never the thousands a fixed amount paid.
    Model().SaveLvl(1);
    EXPECT_LT(CardPays(kShop + "Cards/CashLarge"), 1000);
}

TEST_F(ScreensGame, ShopCardWhoseDateIsDueCountsDownAndComesBack) {
    Start();
    // Saved 1.5 s ahead, read when the shop opens.
    Store().SetString(
        "cash_smallscenarioDate",
        ui::ShopDate::ToText(std::chrono::system_clock::now() + std::chrono::milliseconds(1500)));
    Click(kHud + "Shop");
    EXPECT_FALSE(Shown(kShop + "Cards/CashSmall/Fade"));
    // Of the 1.5 s left only the whole second is shown.
    EXPECT_NE(TextAt(kShop + "Cards/CashSmall/Price/Text").find("1sec"), std::string::npos);
    Seconds(2.0f);
    EXPECT_TRUE(Shown(kShop + "Cards/CashSmall/Fade"));
    EXPECT_NE(TextAt(kShop + "Cards/CashSmall/Price/Text").find("广告获得"), std::string::npos);
}

// The calendar clock pinned for the runs of one test, as --now pins it.
struct PinnedCalendar {
    // Pins for the lifetime of the object, so the calendar is let go even when a failed assertion
    // leaves the test early.
    explicit PinnedCalendar(platform::WallClock::TimePoint at) { platform::WallClock::Pin(at); }
    // Not copyable, because the end of a copy would unpin the clock while the original still
    // counts on it.
    PinnedCalendar(const PinnedCalendar&) = delete;
    PinnedCalendar& operator=(const PinnedCalendar&) = delete;
    ~PinnedCalendar() { platform::WallClock::Unpin(); }
};

TEST_F(ScreensGame, ShopScheduleClimbsWithEachAdAndStartsAgainADayLater) {
    using namespace std::chrono;
    const platform::WallClock::TimePoint monday = sys_days{2026y / March / 2} + hours(9);
    // Optional, so that each start can drop the old pin and set another.
    std::optional<PinnedCalendar> calendar;
    std::vector<int32_t> schedule;
    // A fresh start at the given moment that watches one ad on the small card;
    // returns the minutes its cooldown lasts.
    auto adAt = [&](platform::WallClock::TimePoint at) {
        // The order matters: the runtime goes first so that no play sees the calendar jump, and
        // the old pin goes before the new one because its destructor unpins the clock.
        runtime.reset();
        calendar.reset();
        calendar.emplace(at);
        // The folder is the same for each start, so the index and dates saved by the last one
        // carry over; that is what lets the schedule climb.
        Start();
        Click(kHud + "Shop");
        const auto* product = dynamic_cast<const game::ShopProductWithScenarioConfig*>(
            Find(kShop + "Cards/CashSmall")->GetComponent<ui::ShopProductView>()->Config());
        // Debug and release builds use different lists, and the test follows the build it runs in.
        schedule = game::GameConstants::IsDebugBuild() ? product->ScenarioDebug : product->Scenario;
        Click(kShop + "Cards/CashSmall");
        Seconds(6.0f);
        const auto next = ui::ShopDate::FromText(Store().GetString("cash_smallscenarioDate"));
        // A fatal assertion cannot be used in a lambda that returns a value, so a missing date is
        // reported here and then read as no time left.
        EXPECT_TRUE(next.has_value());
        const double left =
            duration<double>(next.value_or(platform::WallClock::Now()) - platform::WallClock::Now())
                .count();
        // Rounds to whole minutes so that a few seconds do not matter: 299 s is 4.98 minutes and
        // gives 5.
        return static_cast<int32_t>(std::lround(left / 60.0));
    };
    auto resetDate = [&] {
        return ui::ShopDate::FromText(Store().GetString("cash_smallallScenariosDate", "?"));
    };

    // Kept in a variable because adAt also fills the schedule. Inside one EXPECT_EQ the order of
    // the arguments is not fixed, and schedule.at(0) could be read while the list is still empty.
    int32_t waited = adAt(monday);
    EXPECT_EQ(waited, schedule.at(0)) << "a first ad waits the first entry";
    EXPECT_EQ(Store().GetInt("cash_smallscenarioIndex"), 1);
    ASSERT_TRUE(resetDate().has_value()) << "the cycle's end is written";
    // The cycle ends a day after its first ad; the tolerance of 0.01 hours is 36 seconds.
    EXPECT_NEAR(duration<double>(*resetDate() - monday).count() / 3600.0, 24.0, 0.01);
    // An hour later the first wait must be over, or the card would ask for no video and the index
    // would not move.
    waited = adAt(monday + hours(1));
    EXPECT_EQ(waited, schedule.at(1));
    waited = adAt(monday + hours(2));
    EXPECT_EQ(waited, schedule.at(2));
    EXPECT_EQ(Store().GetInt("cash_smallscenarioIndex"), 3);

    // The day is over: the schedule starts again from its first entry.
    waited = adAt(monday + hours(25));
    EXPECT_EQ(waited, schedule.at(0));
    EXPECT_EQ(Store().GetInt("cash_smallscenarioIndex"), 1);
    ASSERT_TRUE(resetDate().has_value());
    // The new cycle began at hour 25 and lasts 24 more, so it ends 49 hours after the first ad.
    EXPECT_NEAR(duration<double>(*resetDate() - monday).count() / 3600.0, 49.0, 0.01);
}

TEST_F(ScreensGame, EscapeAsksBeforeQuittingAndConfirmingLeavesTheSaveIntact) {
    Start();
    const std::string dialog = "Ads/Canvas/Exit";
    auto escape = [this] {
        // Press and release fall in separate frames, so the game sees the key go down and the next
        // call is a new press.
        platform::Input::Press(platform::Key::Escape);
        Frame();
        platform::Input::Release(platform::Key::Escape);
        Frame();
    };
    Click(kHud + "Shop");
    escape();
    EXPECT_TRUE(Shown(dialog)) << "from any screen";
    // The dialog must wait for an answer and not close by itself, as the tip does.
    Seconds(5.0f);
    EXPECT_TRUE(Shown(dialog));
    Click(dialog + "/Panel/Cancel");
    Seconds(1.0f);
    EXPECT_FALSE(Shown(dialog));
    EXPECT_FALSE(runtime->QuitRequested());
    EXPECT_TRUE(runtime->IsPlaying());
    EXPECT_TRUE(Shown("Game/Canvas/ShopHud")) << "cancelling leaves the screen as it was";

    Model().Cash = 1234;
    Model().Save();
    escape();
    Click(dialog + "/Panel/Confirm");
    Frame();
    EXPECT_TRUE(runtime->QuitRequested());
    // The game is taken down before the folder is opened again, so the values below come from what
    // was written and not from the running store.
    runtime.reset();
    auto store = platform::StoredSettings::Open(folder.Path());
    const auto saved = nlohmann::json::parse(store->GetString("model", "{}"));
    // The default of -1 makes a missing field fail instead of passing for a real value.
    EXPECT_EQ(saved.value("Cash", -1), 1234);
    EXPECT_EQ(saved.value("Hotel", -1), 2);
}

TEST_F(ScreensGame, RemoveAdsCardStopsBannerAndNativeAdsForGood) {
    Start();
    auto count = [](const char* method) {
        const auto& counts = ads::KestoSDK::CallCounts();
        const auto found = counts.find(method);
        // A method that was never called has no entry and counts as 0.
        return found == counts.end() ? int64_t{0} : found->second;
    };
    Click(kHud + "Shop");
    EXPECT_EQ(TextAt(kShop + "Cards/NoAds/Title"), "去除广告");
    Click(kShop + "Cards/NoAds");
    Seconds(6.0f);
    EXPECT_TRUE(Model().IsNoAds);
    // Counted after the purchase, since ads may have been asked for before it; from here on the
    // numbers must stand still.
    const int64_t banners = count("loadBannerAd");
    const int64_t natives = count("LoadNativeExpressAd");
    Click(kShop + "Close");
    Click(kHud + "Players");  // a screen that asks for a native ad when it opens
    Click(kPlayers + "Close");
    // The same span in which the headless ad count test sees at least one banner asked for when
    // ads are on.
    Seconds(80.0f);
    EXPECT_EQ(count("loadBannerAd"), banners);
    EXPECT_EQ(count("LoadNativeExpressAd"), natives);

    // The next start reads it from the saved game.
    runtime.reset();
    Start();
    Seconds(80.0f);
    EXPECT_EQ(count("loadBannerAd"), 0);
    EXPECT_EQ(count("loadFloatIconAd"), 0);
    // Rewarded videos are still loaded, because the player chooses to watch them.
    EXPECT_GE(count("loadRewardAd"), 1);
}

TEST_F(ScreensGame, VideoClosedEarlyPaysNothing) {
    Start(StoreThat([](ads::SimulatedStoreSdk::Behaviour& b) { b.watchToEnd = false; }));
    Click(kHud + "Shop");
    const int64_t before = Model().Cash;
    Click(kShop + "Cards/CashLarge");
    // Long enough for a video watched to its end to have paid, so the unchanged cash is not just a
    // late reward.
    Seconds(7.0f);
    EXPECT_EQ(Model().Cash, before);
    EXPECT_EQ(ads::ADManager::CashRewarded(), 0);
    EXPECT_TRUE(Shown(kShop + "Cards/CashLarge/Fade")) << "no cooldown without a reward";
}

TEST_F(ScreensGame, FailedSdkStartStillPlaysAndRewardedButtonsShowTheTip) {
    Start(StoreThat([](ads::SimulatedStoreSdk::Behaviour& b) { b.startSucceeds = false; }));
    EXPECT_FALSE(ads::ADManager::Instance().IsSdkStarted());
    Click(kHud + "Shop");
    const int64_t before = Model().Cash;
    Click(kShop + "Cards/CashSmall");
    // The tip comes up at once in place of the video, so a press without a working SDK still gets
    // an answer.
    EXPECT_TRUE(Shown(kTip));
    EXPECT_FALSE(Shown("Ads/Canvas/Video"));
    Seconds(6.0f);
    EXPECT_FALSE(Shown(kTip)) << "the tip goes by itself";
    EXPECT_EQ(Model().Cash, before);

    Click(kShop + "Close");
    Click(kHud + "Players");
    Click(kPlayers + "List/Content/Player3");
    Click(kPlayers + "Ad");
    EXPECT_TRUE(Shown(kTip));
    EXPECT_TRUE(Shown(kPlayers + "Ad")) << "the screen keeps its button";
}

TEST_F(ScreensGame, PeopleAdUnlocksTheCharacterOnDisplayAndSelectingSavesIt) {
    Start();
    Click(kHud + "Players");
    ASSERT_TRUE(Shown("Game/Canvas/PlayersHud"));
    level::PlayerController* player = Manager()->Player;
    EXPECT_TRUE(Shown(kPlayers + "List/Content/Player0/Selected"));
    EXPECT_FALSE(Shown(kPlayers + "Select"));
    EXPECT_FALSE(Shown(kPlayers + "Ad"));

    // Player 3 unlocks by a watched ad: trying it on offers the ad only.
    Click(kPlayers + "List/Content/Player3");
    // Trying on changes the figure at once but not the saved choice, which stays 0 until Select is
    // pressed.
    EXPECT_EQ(player->Model()->Index, 3);
    EXPECT_FALSE(Shown(kPlayers + "Select"));
    EXPECT_TRUE(Shown(kPlayers + "Ad"));

    // A cash reward is not this screen's business.
    ads::ADManager::Instance().ADMessenger().Publish(
        ads::ADRewardMessage(nullptr, ads::ADRewardType::cash));
    // The screen hears every ad reward, so it has to tell its own kind from the others; taking
    // this one would unlock the character without its video.
    EXPECT_TRUE(Shown(kPlayers + "Ad"));

    Click(kPlayers + "Ad");
    Seconds(6.0f);
    EXPECT_TRUE(Shown(kPlayers + "Select"));
    EXPECT_FALSE(Shown(kPlayers + "Ad"));
    EXPECT_EQ(game::GameModel::LoadWatchAdsTimes(3), 1);
    EXPECT_EQ(Model().Player, 0) << "unlocking does not select";

    Click(kPlayers + "Select");
    EXPECT_EQ(Model().Player, 3);
    EXPECT_TRUE(Shown(kPlayers + "List/Content/Player3/Selected"));
    EXPECT_FALSE(Shown(kPlayers + "List/Content/Player0/Selected"));
    Click(kPlayers + "Close");
    Frame();
    EXPECT_FALSE(Shown("Game/Canvas/PlayersHud"));
    // Closing puts the saved character back on, and that is now 3.
    EXPECT_EQ(Manager()->Player->Model()->Index, 3) << "the selected character stays on";
}

TEST_F(ScreensGame, AWatchedAdUnlocksTheCharacterOnDisplayWhateverItsCondition) {
    // The first hotel's characters: 1 unlocks by login days, 2 and 4 by a
    // later hotel, 3 by a watched ad.
    struct Case {
        int index;
        const char* condition;  // the start of its condition text; "" shows none
    };
    const Case cases[] = {{1, "LOGIN TO THE GAME "}, {2, "OPEN "}, {3, ""}, {4, "OPEN "}};
    Start();
    const std::string condition = kPlayers + "Condition";
    Click(kHud + "Players");
    EXPECT_FALSE(Shown(condition)) << "the saved character has nothing to unlock";
    // The list scrolled to its end, as a player does to see the last ones.
    auto scrollDown = [this] {
        // Position 0, 0 is the far end of the list, which brings its last slots into view.
        Find(kPlayers + "List")
            ->GetComponent<platform::ScrollRect>()
            ->SetNormalizedPosition({0, 0});
        Frame();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.index));
        if (c.index == 4) {
            scrollDown();
        }
        Click(kPlayers + "List/Content/Player" + std::to_string(c.index));
        // Fatal, because the ad below unlocks whichever character is on display and would go to
        // the wrong one.
        ASSERT_EQ(Manager()->Player->Model()->Index, c.index);
        ASSERT_TRUE(Shown(kPlayers + "Ad"));
        // True when the text is not empty, since an empty one begins with its terminating zero.
        if (*c.condition) {
            EXPECT_TRUE(Shown(condition));
            // Only the start is compared, as the rest of the text depends on the character's own
            // figures.
            EXPECT_TRUE(TextAt(condition).starts_with(c.condition)) << TextAt(condition);
        } else {
            EXPECT_FALSE(Shown(condition));
        }
        Click(kPlayers + "Ad");
        Seconds(6.0f);
        EXPECT_TRUE(Shown(kPlayers + "Select"));
        EXPECT_FALSE(Shown(kPlayers + "Ad"));
        EXPECT_FALSE(Shown(condition));
    }
    // Unlocked for good: the next opening builds its models afresh.
    Click(kPlayers + "Close");
    Click(kHud + "Players");
    scrollDown();
    for (const Case& c : cases) {
        SCOPED_TRACE("reopened, character " + std::to_string(c.index));
        Click(kPlayers + "List/Content/Player" + std::to_string(c.index));
        // No video is watched in this pass, so the button can only come from what was saved.
        EXPECT_TRUE(Shown(kPlayers + "Select"));
        EXPECT_FALSE(Shown(kPlayers + "Ad"));
    }
}

TEST_F(ScreensGame, ClosingAfterTryingOnPutsTheSavedCharacterBack) {
    Start();
    level::PlayerController* player = Manager()->Player;
    // A copy, so it keeps the place in the hotel while the figure is moved.
    const glm::vec3 before = player->View()->transform()->position();
    Click(kHud + "Players");
    // The preview is set up far above the hotel, so the player's height tells which of the two
    // places it is in.
    EXPECT_GT(player->View()->transform()->position().y, 3000.0f) << "before the preview camera";
    Click(kPlayers + "List/Content/Player1");
    EXPECT_EQ(player->Model()->Index, 1);
    Click(kPlayers + "Close");
    Frame();
    EXPECT_EQ(player->Model()->Index, 0);
    EXPECT_NEAR(player->View()->transform()->position().y, before.y, 0.01f);
}

// Counts every object in the live scenes.
int CountObjects(const platform::GameObject& object) {
    // Starts at one for the object itself: a leaf gives 1, a parent of two leaves gives 3.
    int count = 1;
    for (int i = 0; i < object.childCount(); ++i) {
        count += CountObjects(*object.GetChild(i));
    }
    return count;
}

TEST_F(ScreensGame, OpeningAndClosingThePlayersScreenLeavesNothingBehind) {
    Start();
    auto objects = [this] {
        int count = 0;
        for (const auto& scene : runtime->world().scenes()) {
            for (const auto& root : scene->roots()) {
                count += CountObjects(*root);
            }
        }
        // The persistent scene is not reached through the loop above, and something left there
        // would otherwise go uncounted.
        for (const auto& root : runtime->world().persistentScene()->roots()) {
            count += CountObjects(*root);
        }
        return count;
    };
    auto subscribers = [] {
        return ads::ADManager::Instance().ADMessenger().SubscriberCount<ads::ADRewardMessage>();
    };
    Frame();
    const int objectsBefore = objects();
    const int64_t texturesBefore = platform::RenderTexture::LiveCount();
    const size_t subscribersBefore = subscribers();
    const size_t screensBefore = Huds().AdditionalHuds().size();
    // Repeating makes a small leak plain: one object left per opening ends as 100 too many.
    for (int i = 0; i < 100; ++i) {
        Click(kHud + "Players");
        // Shows that opening does create a texture, a subscription and objects, without which the
        // equal counts at the end would prove nothing.
        if (i == 0) {
            EXPECT_EQ(platform::RenderTexture::LiveCount(), texturesBefore + 1);
            EXPECT_EQ(subscribers(), subscribersBefore + 1);
            EXPECT_GT(objects(), objectsBefore) << "the slots and the preview camera";
        }
        Click(kPlayers + "Close");
    }
    Frame();
    EXPECT_EQ(objects(), objectsBefore);
    EXPECT_EQ(platform::RenderTexture::LiveCount(), texturesBefore);
    EXPECT_EQ(subscribers(), subscribersBefore);
    EXPECT_EQ(Huds().AdditionalHuds().size(), screensBefore);
}

TEST_F(ScreensGame, SettingsToggleSavesTheJoystickChoiceAndShowsTheStick) {
    Start();
    ui::Joystick* stick = Find("Game/Canvas/Joystick")->GetComponent<ui::Joystick>();
    ASSERT_FALSE(Model().JoystickVisibility);
    ASSERT_FALSE(stick->IsVisible());
    Click(kHud + "Settings");
    Click("Game/Canvas/SettingsHud/Panel/Joystick/Toggle");
    EXPECT_TRUE(Model().JoystickVisibility);
    EXPECT_TRUE(stick->IsVisible());
    EXPECT_TRUE(
        game::GameModel::Load(*runtime->GameContext()->Get<game::GameConfig>())->JoystickVisibility)
        << "saved";
    Click("Game/Canvas/SettingsHud/Panel/Close");
    EXPECT_FALSE(Shown("Game/Canvas/SettingsHud"));
    // Toggled a second time to show that it also switches back, not only on.
    Click(kHud + "Settings");
    Click("Game/Canvas/SettingsHud/Panel/Joystick/Toggle");
    EXPECT_FALSE(Model().JoystickVisibility);
    EXPECT_FALSE(stick->IsVisible());
}

TEST_F(ScreensGame, TravelFromTheHotelsScreenSavesTheHotelAndReloadsBehindTheSplash) {
    Start();
    ASSERT_EQ(Model().Hotel, 2);
    // A built hotel keeps no parsed scene file, and no other hotel's is read.
    for (const char* scene : {"scenes/Hotel1", "scenes/Hotel2", "scenes/Hotel3"}) {
        // Scene files are numbered one below the model's hotel: hotel 4 is built from
        // scenes/Hotel3, as the end of this test shows.
        EXPECT_FALSE(platform::Resources::IsLoaded(scene)) << scene;
    }
    // A level-up pop-up is open when the player travels.
    Huds().ShowAdditional<ui::LevelUpHudMediator>(40);
    Huds().ShowAdditional<ui::HotelsHudMediator>();
    Frame();
    const std::string hotels = "Game/Canvas/HotelsHud/Panel/List/";
    EXPECT_TRUE(Shown(hotels + "Hotel2/Here"));
    EXPECT_FALSE(Shown(hotels + "Hotel2/Travel"));
    EXPECT_TRUE(Shown(hotels + "Hotel4/Travel"));

    // Noted while the pop-up is still open, so a reward paid by closing it would show as a
    // difference.
    const int64_t cash = Model().Cash;
    Click(hotels + "Hotel4/Travel");
    EXPECT_TRUE(Shown("Game/Canvas/Splash"));
    EXPECT_FALSE(Shown("Game/Canvas/LevelUpHud")) << "the pop-up closed with the play";
    EXPECT_FALSE(Shown("Game/Canvas/HotelsHud"));
    // Outlasts the splash of 1.5 s, so the new hotel is in play.
    Seconds(2.0f);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Model().Hotel, 4);
    EXPECT_EQ(Model().Cash, cash) << "the pop-up's reward was not paid by closing the play";
    EXPECT_FALSE(Shown("Game/Canvas/Splash"));
    // Being hidden is not enough: a screen still in the list would be carried into the next play.
    for (const auto& screen : Huds().AdditionalHuds()) {
        EXPECT_EQ(dynamic_cast<ui::LevelUpHudMediator*>(screen.get()), nullptr)
            << "a pop-up of the last play is still listed";
    }
    // Scenes are looked up by the same number the model stores, and the hotel left behind must be
    // unloaded.
    EXPECT_NE(platform::SceneManager::GetSceneByBuildIndex(4), nullptr);
    EXPECT_EQ(platform::SceneManager::GetSceneByBuildIndex(2), nullptr);
    EXPECT_FALSE(platform::Resources::IsLoaded("scenes/Hotel3")) << "built, its file let go";
}

TEST_F(ScreensGame, ElevatorRequestOpensTheHotelsScreenAndClosingPausesThePlayer) {
    Start();
    // Raised directly on the manager, so the player need not walk to the elevator.
    Manager()->FireHotelsHudRequested();
    Frame();
    ASSERT_TRUE(Shown("Game/Canvas/HotelsHud"));
    EXPECT_TRUE(Shown("Game/Canvas/HotelsHud/Panel/List/Hotel3/Travel"));
    Click("Game/Canvas/HotelsHud/Panel/Close");
    EXPECT_FALSE(Shown("Game/Canvas/HotelsHud"));
    EXPECT_EQ(Manager()->Player->View()->CurrentState(), "PlayerPauseState");
    EXPECT_EQ(Model().Hotel, 2) << "closing travels nowhere";
}

TEST_F(ScreensGame, SplashFillsItsBarAndHides) {
    Start();
    // A hotel change shows it again from the start.
    Huds().ShowAdditional<ui::HotelsHudMediator>();
    Frame();
    Click("Game/Canvas/HotelsHud/Panel/List/Hotel3/Travel");
    auto* bar = Find("Game/Canvas/Splash/Art/Bar/Fill")->GetComponent<platform::Image>();
    // Below any fill amount, so the first comparison holds even for an empty bar.
    float last = -1.0f;
    int frames = 0;
    // The limit of 600 frames is ten seconds; a splash that never hides then fails the test
    // instead of hanging it.
    while (Shown("Game/Canvas/Splash") && frames < 600) {
        EXPECT_GE(bar->fillAmount(), last);
        last = bar->fillAmount();
        Frame();
        ++frames;
    }
    EXPECT_FALSE(Shown("Game/Canvas/Splash"));
    // 1.5 s at 60 frames per second.
    EXPECT_NEAR(frames, 90, 3);
    EXPECT_GT(last, 0.9f);
    EXPECT_LT(last, 1.0f) << "last drawn just below full";
    EXPECT_EQ(TextAt("Game/Canvas/Splash/Version"),
              "v" + std::string(platform::Application::Version()));
    EXPECT_EQ(TextAt("Game/Canvas/Splash/DeviceID"),
              platform::Application::DeviceUniqueIdentifier());
}

TEST_F(ScreensGame, DeveloperSlidersSaveProgressAndLevelWithoutAReward) {
    Start();
    Huds().ShowAdditional<ui::DeveloperHudMediator>();
    Frame();
    const std::string p = "Game/Canvas/DeveloperHud/Panel/";
    EXPECT_FALSE(Shown("Game/Canvas/Joystick")) << "the stick steps aside";
    EXPECT_EQ(TextAt(p + "LvlMin"), "1");
    auto* view = Find("Game/Canvas/DeveloperHud")->GetComponent<ui::DeveloperHudView>();
    const int64_t cash = Model().Cash;
    // These set the sliders' values on the view; nothing is expected in the model until the
    // pointer is let go.
    view->LoadProgress(3);
    view->LoadLvl(2);
    EXPECT_EQ(TextAt(p + "LvlText"), "等级 2");
    // Letting go is what saves both values, so the model is read only after it.
    view->OnPointerUp();
    EXPECT_EQ(Model().LoadLvl(), 2);
    EXPECT_EQ(Model().LoadProgress(), 3);
    EXPECT_EQ(Model().Cash, cash) << "no level-up reward for levels set by hand";
    Click(p + "Close");
    EXPECT_FALSE(Shown("Game/Canvas/DeveloperHud"));
    EXPECT_TRUE(Shown("Game/Canvas/Joystick"));
}

}  // namespace
}  // namespace bellhop::app::testing

namespace bellhop::app::testing {
namespace {

// A save that finds the disk full puts the notice up over play; it stays
// while saves keep failing and goes once one succeeds.
TEST_F(ScreensGame, TheDiskFullNoticeStaysUntilASaveSucceeds) {
    Start();
    const std::string notice = "Game/Canvas/NoticeBanner/Panel";
    EXPECT_FALSE(Shown(notice));
    // Set after Start, so the game comes up with saving intact and the notice is seen to appear.
    platform::StoredSettings::SimulateFullDisk(true);
    // Gives the save a changed value to write.
    Store().SetInt("notice probe", 1);
    Store().Save();
    Frame();
    EXPECT_TRUE(Shown(notice));
    EXPECT_EQ(TextAt(notice + "/Text"), "cannot save: the disk is full");
    Seconds(5.0f);
    EXPECT_TRUE(Shown(notice)) << "the retries fail too";
    platform::StoredSettings::SimulateFullDisk(false);
    Seconds(61.0f);  // the next retry is due within a minute
    EXPECT_FALSE(Shown(notice));
    EXPECT_FALSE(Store().SaveFailing());

    // A posted notice (a travel refused) shows for a few seconds.
    ui::NoticeBannerView::Post("posted");
    Frame();
    EXPECT_EQ(TextAt(notice + "/Text"), "posted");
    // Half a second past the time a posted notice stays, so the check does not fall on the very
    // frame it goes.
    Seconds(ui::NoticeBannerView::kPostedSeconds + 0.5f);
    EXPECT_FALSE(Shown(notice));
}

}  // namespace
}  // namespace bellhop::app::testing
