/*
 * Exercises message passing between the game and a fake far side, with the frame as the unit of
 * delivery. Calls go through a handle from CurrentActivity straight to the far side; answers go
 * into a queue, and the dispatcher component hands them to receivers on the named object in a
 * later frame. The bridge's state is static, so the fixture resets it before and after each test.
 * Failed calls and deliveries show up as log lines, which the tests count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bridge/AndroidBridge.h"
#include "platform/bridge/BridgeDispatcher.h"
#include "platform/bridge/IBridgeFarSide.h"
#include "platform/bridge/IBridgeReceiver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/CapturedLog.h"

namespace bellhop::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Answers like the store SDK: every call is recorded, and "loadRewardAd"
// queues its answer for the callback object at once.
class FakeFarSide : public IBridgeFarSide {
public:
    std::vector<std::string> calls;
    std::vector<BridgeArgument> lastArgs;
    bool ready = false;

    void Call(std::string_view method, std::span<const BridgeArgument> args) override {
        calls.emplace_back(method);
        // Copies the arguments, since a span owns nothing and the tests look at them after the
        // call has returned. Each call replaces the previous list.
        lastArgs.assign(args.begin(), args.end());
        if (method == "loadRewardAd") {
            // Queued while the call is still running, the earliest moment at which an answer could
            // come.
            AndroidBridge::QueueMessage("Callbacks", "rewardVideoAdReady", "ok");
        }
    }
    bool CallBool(std::string_view method, std::span<const BridgeArgument> args) override {
        calls.emplace_back(method);
        lastArgs.assign(args.begin(), args.end());
        return ready;
    }
};

class Receiver : public Component, public IBridgeReceiver {
public:
    std::vector<std::string> received;
    std::function<void()> onMessage;

    // Returns false for one name, before recording it, to play a receiver that doesn't know the
    // message. Others are recorded before the hook runs, so a hook that throws still leaves its
    // message in the list.
    bool OnBridgeMessage(std::string_view method, std::string_view argument) override {
        if (method == "unknownToMe") {
            return false;
        }
        received.push_back(std::string(method) + "(" + std::string(argument) + ")");
        if (onMessage) {
            onMessage();
        }
        return true;
    }
};

// Calls the bridge from its own frame hook, like the ad manager does.
class Caller : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidBridge::Reset();
        AndroidBridge::SetFarSide(&farSide);
        Scene* scene = world.CreateScene("Launch");
        // The caller runs before the dispatcher in each frame, so a same-frame
        // delivery would be visible if the bridge allowed it.
        caller = scene->CreateGameObject("Ads")->AddComponent<Caller>();
        scene->CreateGameObject("Dispatcher")->AddComponent<BridgeDispatcher>();
        callbacks = scene->CreateGameObject("Callbacks");
        receiver = callbacks->AddComponent<Receiver>();
        scene->MakeLive();
    }
    // The far side is passed by address and belongs to the fixture, so the bridge is reset before
    // that object is destroyed.
    void TearDown() override { AndroidBridge::Reset(); }

    testing::CapturedLog log;
    FakeFarSide farSide;
    World world;
    Caller* caller = nullptr;
    GameObject* callbacks = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(Bridge, AnswerArrivesInTheNextFrameNeverInsideTheCall) {
    std::vector<size_t> seenAfterCall;
    // The hook clears itself after one call, so the second frame only delivers. It notes how much
    // had arrived right after the call, which must be nothing.
    caller->onUpdate = [&] {
        AndroidBridge::CurrentActivity().Call("loadRewardAd");
        seenAfterCall.push_back(receiver->received.size());
        caller->onUpdate = nullptr;
    };
    world.Frame(0.016f);
    EXPECT_THAT(seenAfterCall, ElementsAre(0u));
    EXPECT_TRUE(receiver->received.empty()) << "delivered in the frame of the call";
    // The dispatcher has already run in this frame, after the caller, and still left the message
    // waiting.
    EXPECT_EQ(AndroidBridge::PendingCount(), 1u);

    world.Frame(0.016f);
    EXPECT_THAT(receiver->received, ElementsAre("rewardVideoAdReady(ok)"));
    EXPECT_EQ(AndroidBridge::PendingCount(), 0u);
}

TEST_F(Bridge, AnswersToCallsMadeInsideACallbackWaitForTheFollowingFrame) {
    receiver->onMessage = [&] {
        // Cleared first, or the answer itself would trigger another call and each frame would
        // queue one more message.
        receiver->onMessage = nullptr;
        AndroidBridge::CurrentActivity().Call("loadRewardAd");
    };
    AndroidBridge::QueueMessage("Callbacks", "SDKInitSuceess", "");
    // The call made during delivery adds to the queue, but its answer isn't part of this frame's
    // batch.
    world.Frame(0.016f);
    EXPECT_THAT(receiver->received, ElementsAre("SDKInitSuceess()"));
    world.Frame(0.016f);
    EXPECT_THAT(receiver->received, ElementsAre("SDKInitSuceess()", "rewardVideoAdReady(ok)"));
}

TEST_F(Bridge, CallsCarryTheirArgumentsInOrderAndBoolCallsReturnTheAnswer) {
    BridgeObject activity = AndroidBridge::CurrentActivity();
    ASSERT_TRUE(activity);
    activity.Call("initBannerAdParams", {"0123abcd", 1});
    EXPECT_THAT(farSide.calls, ElementsAre("initBannerAdParams"));
    // The text literal arrives as a string and the number as a 32-bit integer, in the order given.
    EXPECT_THAT(farSide.lastArgs,
                ElementsAre(BridgeArgument(std::string("0123abcd")), BridgeArgument(int32_t{1})));

    EXPECT_FALSE(activity.CallBool("RewardAdIsReady"));
    farSide.ready = true;
    EXPECT_TRUE(activity.CallBool("RewardAdIsReady"));
    EXPECT_TRUE(farSide.lastArgs.empty());
}

TEST_F(Bridge, HandlesWithoutAFarSideCallNothingAndWarn) {
    BridgeObject before = AndroidBridge::CurrentActivity();
    FakeFarSide other;
    AndroidBridge::SetFarSide(&other);
    // A handle of the earlier far side must not reach the new one.
    EXPECT_FALSE(before);
    before.Call("InitSDK");
    AndroidBridge::SetFarSide(nullptr);
    EXPECT_FALSE(AndroidBridge::CurrentActivity());
    // With both fakes set to answer true, a false result shows that neither was asked. The three
    // log lines come from the Call above and the two CallBool calls below; testing a handle logs
    // nothing.
    farSide.ready = other.ready = true;
    EXPECT_FALSE(AndroidBridge::CurrentActivity().CallBool("RewardAdIsReady"));
    EXPECT_FALSE(BridgeObject().CallBool("RewardAdIsReady"));

    EXPECT_TRUE(farSide.calls.empty());
    EXPECT_TRUE(other.calls.empty());
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_THAT(line.text, HasSubstr("without an activity"));
    }
}

TEST_F(Bridge, UndeliverableMessagesWarnAndTheRestStillArrive) {
    Receiver* second = callbacks->AddComponent<Receiver>();
    GameObject* hidden = world.scenes().back()->CreateGameObject("Hidden");
    hidden->AddComponent<Receiver>();
    hidden->SetActive(false);

    // The first three messages fail for different reasons: both receivers decline the first, no
    // object has the second's name, and the third's object is inactive. Each gives one warning, in
    // queue order, so two declining receivers don't give two.
    AndroidBridge::QueueMessage("Callbacks", "unknownToMe", "x");
    AndroidBridge::QueueMessage("Nobody", "onVideoClose", "true");
    AndroidBridge::QueueMessage("Hidden", "onVideoClose", "true");
    AndroidBridge::QueueMessage("Callbacks", "onVideoClose", "true");
    world.Frame(0.016f);

    // Every receiver on the object is offered the message.
    EXPECT_THAT(receiver->received, ElementsAre("onVideoClose(true)"));
    EXPECT_THAT(second->received, ElementsAre("onVideoClose(true)"));
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("\"unknownToMe\""));
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("\"Callbacks\""));
    EXPECT_THAT(log.Lines()[1].text, HasSubstr("\"Nobody\""));
    EXPECT_THAT(log.Lines()[2].text, HasSubstr("\"Hidden\""));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
    }
}

TEST_F(Bridge, AThrowingReceiverIsLoggedAndLaterMessagesGoOn) {
    receiver->onMessage = [&] {
        // Cleared before the throw, so just the first message fails.
        receiver->onMessage = nullptr;
        throw std::runtime_error("broken handler");
    };
    AndroidBridge::QueueMessage("Callbacks", "BannerAdOnAdLoadReady", "");
    AndroidBridge::QueueMessage("Callbacks", "BannerAdOnClose", "");
    world.Frame(0.016f);
    // The second message arrives in the same frame: an exception ends one delivery, not the batch.
    EXPECT_THAT(receiver->received, ElementsAre("BannerAdOnAdLoadReady()", "BannerAdOnClose()"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Exception);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("broken handler"));
}

}  // namespace
}  // namespace bellhop::platform
