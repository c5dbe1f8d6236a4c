/*
 * Drives the ad manager in the live launch scene with the simulated store behind the bridge, and
 * checks what the player sees, what the store is asked for and which rewards are published. Tests
 * begin with the panel up and the SDK not started. Time passes only through frames, 60 to the
 * second, so a wait is an exact frame count. KestoSDK's call counts show the requests and the
 * fixture's rewards list shows what was paid, in order. A changed store behaviour has to be in
 * place before the request it should affect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "AdsFixture.h"
#include "platform/ui/Button.h"

namespace bellhop::ads::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Searches every line captured so far for the text as a substring, so a match tells that it was
// logged at some point, not when.
bool Logged(const platform::testing::CapturedLog& log, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

using AdManagerTest = LaunchSceneFixture;

// SetUp has already run one frame, so 1.9 s brings the count to 115 frames (1.92 s) and the next
// 0.2 s to 127 (2.12 s), one check on each side of the two seconds.
TEST_F(AdManagerTest, PanelIsUpAndTheLoadingCoverGoesAfterTwoSeconds) {
    EXPECT_TRUE(Find("Ads/Canvas/Launch")->activeInHierarchy());
    EXPECT_TRUE(Find("Ads/Canvas/Loading")->activeInHierarchy());
    Seconds(1.9f);
    EXPECT_TRUE(Find("Ads/Canvas/Loading")->activeInHierarchy());
    Seconds(0.2f);
    EXPECT_FALSE(Find("Ads/Canvas/Loading")->activeInHierarchy());
    EXPECT_TRUE(manager->IsLoadingHidden());
    // Nothing reached the store while the panel waits.
    EXPECT_THAT(KestoSDK::CallCounts(), IsEmpty());
}

// The 60 frames StartSdk runs leave room for the chain of answers: the start itself, the banner's
// load report that leads to showBannerAd, and the preloaded video.
TEST_F(AdManagerTest, SuccessfulStartShowsTheBannerPreloadsAVideoAndLoadsTheFloatIcon) {
    StartSdk();
    EXPECT_TRUE(manager->IsSdkStarted());
    EXPECT_EQ(Count("InitSDK"), 1);
    EXPECT_EQ(Count("AdSDKInit"), 1);
    EXPECT_EQ(Count("loadBannerAd"), 1);
    EXPECT_EQ(Count("showBannerAd"), 1) << "shown once the store reports it loaded";
    EXPECT_EQ(Count("loadFloatIconAd"), 1);
    EXPECT_TRUE(store->IsBannerShown());
    EXPECT_TRUE(manager->RewardedVideoReady());
}

// The checks at 4.5 s and 5.5 s bracket the end of the video, and the further second would reveal
// a second payment. Of the two loadRewardAd calls, one belongs to the start and one to the preload
// after the video.
TEST_F(AdManagerTest, VideoWatchedToTheEndPublishesItsTypeOnceAndPreloadsTheNext) {
    StartSdk();
    manager->SetRewardType(ADRewardType::cash);
    EXPECT_TRUE(store->IsPlayingVideo());
    EXPECT_TRUE(Find("Ads/Canvas/Video")->activeInHierarchy()) << "the overlay plays the video";
    Seconds(4.5f);
    EXPECT_THAT(rewards, IsEmpty()) << "paid before the video ended";
    Seconds(1.0f);
    EXPECT_THAT(rewards, ElementsAre(ADRewardType::cash));
    EXPECT_FALSE(Find("Ads/Canvas/Video")->activeInHierarchy());
    Seconds(1.0f);
    EXPECT_THAT(rewards, ElementsAre(ADRewardType::cash));
    EXPECT_EQ(Count("loadRewardAd"), 2);
    EXPECT_TRUE(manager->RewardedVideoReady());
}

TEST_F(AdManagerTest, VideoClosedEarlyPaysNothing) {
    StartSdk();
    struct Case {
        const char* how;
        bool byButton;
    };
    for (const Case c : {Case{"closed by the store", false}, Case{"closed by the player", true}}) {
        SCOPED_TRACE(c.how);
        SimulatedStoreSdk::Behaviour closing = behaviour;
        closing.watchToEnd = c.byButton;  // the button closes it before its end
        store->SetBehaviour(closing);
        manager->SetRewardType(ADRewardType::room);
        ASSERT_TRUE(store->IsPlayingVideo());
        if (c.byButton) {
            // After one second the video is still running, so the press comes before its end.
            Seconds(1.0f);
            Find("Ads/Canvas/Video/Close")->GetComponent<platform::Button>()->onClick.Invoke();
        }
        // Six seconds outlast a full video, so a late payment would show up here. They also give
        // the next preload time to arrive, without which the second case would have no video to
        // play.
        Seconds(6.0f);
        EXPECT_THAT(rewards, IsEmpty());
        EXPECT_TRUE(Logged(log, "激励广告没看完"));
        EXPECT_TRUE(manager->RewardedVideoReady()) << "the next video preloads all the same";
    }
}

TEST_F(AdManagerTest, OnlyTheExactTextTrueCountsAsWatched) {
    StartSdk();
    struct Case {
        const char* msg;
        bool paid;
    };
    for (const Case c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false},
                         Case{"false", false}, Case{"", false}, Case{"true ", false}}) {
        SCOPED_TRACE(c.msg);
        // Rewards add up across the cases; without this the one paid for "true" would be counted
        // again for "True".
        rewards.clear();
        // Puts the store's closing message straight onto the bridge, so no video has to play; the
        // two frames let it be delivered.
        platform::AndroidBridge::QueueMessage("AdCallBack", "onVideoClose", c.msg);
        Frame();
        Frame();
        EXPECT_EQ(rewards.size(), c.paid ? 1u : 0u);
    }
}

// The manager holds one type and reads it when the video ends, not when it starts: people replaces
// cash after one second, and the single reward carries people.
TEST_F(AdManagerTest, TwoRequestsInARowCarryTheLaterType) {
    StartSdk();
    manager->SetRewardType(ADRewardType::cash);
    Seconds(1.0f);
    // Pressed again while the first video plays: no second video, the tip.
    manager->SetRewardType(ADRewardType::people);
    EXPECT_EQ(manager->RewardType(), ADRewardType::people);
    Seconds(5.0f);
    EXPECT_THAT(rewards, ElementsAre(ADRewardType::people));
}

TEST_F(AdManagerTest, NoVideoReadyShowsTheTipForAHundredFramesAndPaysNothing) {
    SimulatedStoreSdk::Behaviour noVideo = behaviour;
    noVideo.videoReady = false;
    // Has to come before the start, because the first preload is asked for during StartSdk.
    store->SetBehaviour(noVideo);
    StartSdk();
    EXPECT_FALSE(manager->RewardedVideoReady());
    manager->SetRewardType(ADRewardType::cash);
    platform::GameObject* tip = Find("Ads/Canvas/Tips");
    EXPECT_TRUE(tip->activeInHierarchy());
    EXPECT_TRUE(Logged(log, "Rewarded广告展示失败"));
    // The tip is still up after 100 frames and goes on the 101st; counting single frames keeps
    // that edge exact.
    for (int frame = 0; frame < 100; ++frame) {
        Frame();
    }
    EXPECT_TRUE(tip->activeInHierarchy()) << "hidden before its 100 frames were up";
    Frame();
    EXPECT_FALSE(tip->activeInHierarchy());
    Seconds(6.0f);
    EXPECT_THAT(rewards, IsEmpty());
}

TEST_F(AdManagerTest, FailedStartLeavesAdsOffForTheRun) {
    SimulatedStoreSdk::Behaviour failing = behaviour;
    failing.startSucceeds = false;
    store->SetBehaviour(failing);
    StartSdk();
    EXPECT_FALSE(manager->IsSdkStarted());
    EXPECT_TRUE(Logged(log, "AdSDKInitFailed"));
    // Goes past both the 35 s banner period and the native ad's 1500 frames (25 s), so the zero
    // counts below cover the timers as well as the start.
    Seconds(40.0f);
    manager->SetRewardType(ADRewardType::people);
    EXPECT_TRUE(Find("Ads/Canvas/Tips")->activeInHierarchy());
    Seconds(6.0f);
    EXPECT_THAT(rewards, IsEmpty());
    EXPECT_EQ(Count("showRewardAd"), 0);
    EXPECT_EQ(Count("showBannerAd"), 0);
    EXPECT_EQ(Count("ShowNativeExpressAd"), 0);
}

TEST_F(AdManagerTest, BannerRefreshesEveryThirtyFiveSecondsUntilThePlayerClosesIt) {
    StartSdk();
    ASSERT_EQ(Count("loadBannerAd"), 1);
    // SetUp's frame, StartSdk's 60 and these 2028 make 2089 frames; the next 24 make 2113, past
    // the 2100 frames of 35 s.
    Seconds(33.8f);  // just under 35 s since the manager woke
    EXPECT_EQ(Count("loadBannerAd"), 1);
    Seconds(0.4f);
    EXPECT_EQ(Count("loadBannerAd"), 2);
    // Another 2112 frames reach 4225, past the 4200 at which the second period ends.
    Seconds(35.2f);
    EXPECT_EQ(Count("loadBannerAd"), 3);

    store->CloseBanner();
    Seconds(1.0f);
    EXPECT_TRUE(manager->isBannerAdPlayerClose);
    // Two whole periods fit into 80 s, so a refresh that ignored the flag could not be missed.
    Seconds(80.0f);
    EXPECT_EQ(Count("loadBannerAd"), 3) << "refreshed after the player closed it";

    // A screen opening clears the flag: the refresh resumes where it stood.
    manager->isBannerAdPlayerClose = false;
    Seconds(35.2f);
    EXPECT_EQ(Count("loadBannerAd"), 4);
}

TEST_F(AdManagerTest, NativeAdEveryFifteenHundredFramesOnceTheSdkStarted) {
    // Steps frame by frame up to the start instead of calling StartSdk, whose fixed 60 frames
    // would advance the counter before the loop below counts.
    manager->StartStoreSdk();
    while (!manager->IsSdkStarted()) {
        Frame();
    }
    // The counter adds 0.02 per frame (in float) from the start on.
    int frames = 1;
    // 1500 steps of 0.02 make 30, but rounding in the float sum can move the crossing by a frame,
    // hence the range 1499 to 1501. The bound of 1600 ends the loop when no request comes, and the
    // upper check then fails.
    for (; frames < 1600 && Count("LoadNativeExpressAd") == 0; ++frames) {
        Frame();
    }
    EXPECT_GE(frames, 1499);
    EXPECT_LE(frames, 1501);
    EXPECT_EQ(Count("ShowNativeExpressAd"), 0);
    Seconds(0.5f);
    EXPECT_EQ(Count("ShowNativeExpressAd"), 1) << "shown once the store reports it loaded";
    // A screen asking for one adds a request of its own.
    manager->CreateCustomAd();
    EXPECT_EQ(Count("LoadNativeExpressAd"), 2);
}

TEST_F(AdManagerTest, BeforeTheActivationMomentNoBannerOrNativeAdIsAskedFor) {
    // The fixture's clock callback reads wallClock at each call, so assigning it moves the
    // manager's time at once, here to one second before the moment.
    wallClock = ADManager::kActivationMoment - 1;
    StartSdk();
    Seconds(60.0f);
    manager->CreateCustomAd();
    manager->CreateBannerAd();
    EXPECT_EQ(Count("loadBannerAd"), 0);
    EXPECT_EQ(Count("initBannerAdParams"), 0);
    EXPECT_EQ(Count("LoadNativeExpressAd"), 0);
    // The native ad's counter stands still before the moment, so no time is saved up for an early
    // request afterwards.
    EXPECT_FLOAT_EQ(manager->CustomTime(), 0.0f);
    // Rewarded videos and the float icon work all the same.
    EXPECT_EQ(Count("loadFloatIconAd"), 1);
    manager->SetRewardType(ADRewardType::cash);
    Seconds(6.0f);
    EXPECT_THAT(rewards, ElementsAre(ADRewardType::cash));

    // The moment itself already counts as active.
    wallClock = ADManager::kActivationMoment;
    manager->CreateBannerAd();
    EXPECT_EQ(Count("loadBannerAd"), 1);
}

TEST_F(AdManagerTest, BackKeyOpensTheStoresExitDialogWhichQuitsOnlyWhenConfirmed) {
    // Before the SDK has started, the back key neither asks the store for its dialog nor quits.
    platform::Input::Press(platform::Key::Escape);
    Frame();
    platform::Input::Release(platform::Key::Escape);
    Seconds(1.0f);
    EXPECT_EQ(Count("ExitGameNotify"), 0);
    EXPECT_FALSE(platform::Application::QuitRequested());

    StartSdk();
    // Holds the key over one frame so that the press is seen, and releases it before the next so
    // that a following call is a fresh press.
    auto back = [this] {
        platform::Input::Press(platform::Key::Escape);
        Frame();
        platform::Input::Release(platform::Key::Escape);
        Frame();
    };
    const std::string dialog = "Ads/Canvas/Exit";
    back();
    EXPECT_EQ(Count("ExitGameNotify"), 1);
    EXPECT_TRUE(Find(dialog)->activeSelf());
    // Nobody answers: the dialog waits, and the game goes on.
    Seconds(10.0f);
    EXPECT_TRUE(Find(dialog)->activeSelf());
    EXPECT_FALSE(platform::Application::QuitRequested()) << "the dialog confirmed itself";

    // Back again dismisses it; the next back opens it afresh.
    back();
    EXPECT_FALSE(Find(dialog)->activeSelf());
    back();
    EXPECT_TRUE(Find(dialog)->activeSelf());
    Find(dialog + "/Panel/Cancel")->GetComponent<platform::Button>()->onClick.Invoke();
    Seconds(1.0f);
    EXPECT_FALSE(Find(dialog)->activeSelf());
    EXPECT_FALSE(platform::Application::QuitRequested());

    back();
    Find(dialog + "/Panel/Confirm")->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_FALSE(Find(dialog)->activeSelf());
    // The quit comes with the store's answer, not with the button press, so frames must pass
    // before it can be seen.
    Frame();
    Frame();
    EXPECT_TRUE(platform::Application::QuitRequested()) << "confirmed, the store calls back";
}

TEST_F(AdManagerTest, NoAdsAsksForNoBannerNativeOrFloatIconButVideosStay) {
    // Has to precede the start, which by itself asks for the banner and the float icon.
    manager->SetNoAds(true);
    StartSdk();
    manager->CreateCustomAd();  // what a screen does when it opens
    manager->CreateBannerAd();
    Seconds(60.0f);
    // The init calls are listed too: with ads off, even the preparation of these formats is left
    // out.
    for (const char* method : {"initBannerAdParams", "loadBannerAd", "initNativeExpressAdParams",
                               "LoadNativeExpressAd", "initFloatIconAdParams", "loadFloatIconAd"}) {
        EXPECT_EQ(Count(method), 0) << method;
    }
    EXPECT_FALSE(store->IsBannerShown());
    manager->SetRewardType(ADRewardType::people);
    Seconds(6.0f);
    EXPECT_THAT(rewards, ElementsAre(ADRewardType::people)) << "the player still asks for videos";
}

TEST_F(AdManagerTest, RejectQuitsWithoutStartingTheSdk) {
    Find("Ads/Canvas/Launch/Panel/Reject")->GetComponent<platform::Button>()->onClick.Invoke();
    Seconds(1.0f);
    EXPECT_TRUE(platform::Application::QuitRequested());
    EXPECT_THAT(KestoSDK::CallCounts(), IsEmpty());
}

}  // namespace
}  // namespace bellhop::ads::testing
