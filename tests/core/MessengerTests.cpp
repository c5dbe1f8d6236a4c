/*
 * Exercises publish and subscribe delivery from two sides: through Messenger, which picks subjects
 * by message type and optional channel name, and through Subject on its own. A subscription is a
 * unique_ptr whose lifetime decides whether the callback still hears, so a test has to keep the
 * handle until its last Publish. Delivery happens inside Publish unless ObserveOn hands it to a
 * posting context; with a PostingQueue the callback then waits for Run. LogCapture shows which
 * failures reach the log and which are swallowed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/Guid.h"
#include "core/MessageBase.h"
#include "core/Messenger.h"
#include "core/PostingQueue.h"
#include "core/PropertyChangedMessage.h"
#include "core/Subject.h"
#include "core/TypeMismatchError.h"

namespace messenger_test {

using bellhop::core::Guid;
using bellhop::core::ISubscription;
using bellhop::core::MessageBase;
using bellhop::core::Messenger;
using bellhop::core::PostingQueue;
using bellhop::core::PropertyChangedMessage;
using bellhop::core::Subject;
using bellhop::core::testing::LogCapture;

struct RewardMessage : MessageBase {
    explicit RewardMessage(int amount = 0) : amount(amount) {}
    int amount;
};
struct BigRewardMessage : RewardMessage {
    using RewardMessage::RewardMessage;
};
struct OtherMessage : MessageBase {};

// The callback captures this, so an inbox must not move and must outlive its subscription. The
// tests declare it first, and locals are destroyed in reverse order, which gives that for free.
template <typename T>
struct Inbox {
    std::vector<int> amounts;
    int count = 0;
    std::function<void(const T&)> Callback() {
        return [this](const T& message) {
            ++count;
            // Only reward messages have an amount. The branch is discarded at compile time for
            // other types, so an Inbox of MessageBase or OtherMessage still compiles and just
            // counts.
            if constexpr (std::is_base_of_v<RewardMessage, T>) {
                amounts.push_back(message.amount);
            }
        };
    }
};

TEST(MessengerTest, MessageReachesSubjectsOfItsTypeAndItsBases) {
    Messenger messenger;
    Inbox<MessageBase> all;
    Inbox<RewardMessage> rewards;
    Inbox<BigRewardMessage> bigRewards;
    auto s1 = messenger.Subscribe<MessageBase>(all.Callback());
    auto s2 = messenger.Subscribe<RewardMessage>(rewards.Callback());
    auto s3 = messenger.Subscribe<BigRewardMessage>(bigRewards.Callback());

    // Four messages go out: 50, 5, an OtherMessage and 7. The base inbox hears all four, the
    // reward inbox misses only OtherMessage, and the big reward inbox also misses the plain 5.
    messenger.Publish(BigRewardMessage(50));
    messenger.Publish(RewardMessage(5));
    messenger.Publish(OtherMessage());
    // Published through a base reference: the concrete type decides.
    const MessageBase& viaBase = BigRewardMessage(7);
    // The static type here is MessageBase, yet 7 must still arrive in both reward inboxes. Binding
    // to a const reference keeps the temporary alive and does not slice it.
    messenger.Publish(viaBase);

    EXPECT_EQ(all.count, 4);
    EXPECT_EQ(rewards.amounts, (std::vector<int>{50, 5, 7}));
    EXPECT_EQ(bigRewards.amounts, (std::vector<int>{50, 7}));
}

TEST(MessengerTest, PublishingWithoutSubscribersDoesNothing) {
    Messenger messenger;
    EXPECT_NO_THROW(messenger.Publish(RewardMessage(1)));
    Inbox<OtherMessage> others;
    auto s = messenger.Subscribe<OtherMessage>(others.Callback());
    // A subject now exists, but for an unrelated type, so this covers a different case from the
    // empty messenger above.
    messenger.Publish(RewardMessage(1));
    EXPECT_EQ(others.count, 0);
}

TEST(MessengerTest, ChannelsAreSeparateFromEachOtherAndFromTheDefault) {
    Messenger messenger;
    Inbox<RewardMessage> plain;
    Inbox<RewardMessage> ads;
    Inbox<MessageBase> shop;
    auto s1 = messenger.Subscribe<RewardMessage>(plain.Callback());
    auto s2 = messenger.Subscribe<RewardMessage>("ads", ads.Callback());
    auto s3 = messenger.Subscribe<MessageBase>("shop", shop.Callback());

    messenger.Publish("ads", RewardMessage(1));
    messenger.Publish(RewardMessage(2));
    // Matching by base type works inside a named channel too: the MessageBase subscription on
    // "shop" hears the derived message, and the default channel does not.
    messenger.Publish("shop", BigRewardMessage(3));
    messenger.Publish("nobody", RewardMessage(4));
    messenger.Publish("", RewardMessage(5));

    EXPECT_EQ(ads.amounts, std::vector<int>{1});
    EXPECT_EQ(plain.amounts, std::vector<int>{2});
    EXPECT_EQ(shop.count, 1);
    EXPECT_THROW(messenger.Subscribe<RewardMessage>("", ads.Callback()), std::invalid_argument);
}

TEST(MessengerTest, DisposedOrDroppedSubscriptionsHearNothing) {
    Messenger messenger;
    Inbox<RewardMessage> kept;
    Inbox<RewardMessage> disposed;
    Inbox<RewardMessage> dropped;
    auto keep = messenger.Subscribe<RewardMessage>(kept.Callback());
    auto dispose = messenger.Subscribe<RewardMessage>(disposed.Callback());
    auto drop = messenger.Subscribe<RewardMessage>(dropped.Callback());
    dispose->Dispose();
    // A second Dispose must change nothing and must not fail.
    dispose->Dispose();
    // Dropping the handle unsubscribes just as Dispose does, so callers need no explicit call.
    drop.reset();
    messenger.Publish(RewardMessage(1));
    EXPECT_EQ(kept.count, 1);
    EXPECT_EQ(disposed.count, 0);
    EXPECT_EQ(dropped.count, 0);
}

TEST(MessengerTest, SubscriptionDisposingItselfOrAnotherDuringDelivery) {
    Messenger messenger;
    // Both handles are declared before either callback is made, so that the lambdas can reach them
    // by reference.
    std::unique_ptr<ISubscription<RewardMessage>> self;
    std::unique_ptr<ISubscription<RewardMessage>> other;
    int selfCalls = 0;
    int otherCalls = 0;
    self = messenger.Subscribe<RewardMessage>([&](const RewardMessage&) {
        ++selfCalls;
        self.reset();  // frees the subscription whose callback is running
        other.reset();
    });
    other = messenger.Subscribe<RewardMessage>([&](const RewardMessage&) { ++otherCalls; });
    messenger.Publish(RewardMessage(1));
    // Both handles are gone by now, so this publish must reach neither callback. otherCalls is 1
    // only if the other subscription was told before self during the first publish, and 0
    // otherwise.
    messenger.Publish(RewardMessage(2));
    // Delivery order within a subject is unspecified; each is told at most
    // once and neither after it went.
    EXPECT_EQ(selfCalls, 1);
    EXPECT_LE(otherCalls, 1);
}

TEST(MessengerTest, SubscriberErrorsAreDroppedAndOthersStillHear) {
    LogCapture log;
    Messenger messenger;
    Inbox<RewardMessage> rewards;
    auto failing = messenger.Subscribe<RewardMessage>(
        [](const RewardMessage&) { throw std::runtime_error("subscriber failed"); });
    auto fine = messenger.Subscribe<RewardMessage>(rewards.Callback());
    EXPECT_NO_THROW(messenger.Publish(RewardMessage(3)));
    EXPECT_EQ(rewards.count, 1);
    // A throw from a subscriber's callback leaves no line in the log, whereas a posting context
    // that throws is logged as a warning.
    EXPECT_TRUE(log.lines.empty());
}

class FailingContext : public bellhop::core::IPostingContext {
public:
    // Throws while the delivery is being handed over, so the failure arises in the subject's own
    // work and not in a subscriber's callback.
    void Post(std::function<void()>) override { throw std::runtime_error("loop is gone"); }
};

TEST(MessengerTest, FailingSubjectIsLoggedAsWarningAndDeliveryGoesOn) {
    LogCapture log;
    Messenger messenger;
    FailingContext broken;
    Inbox<MessageBase> all;
    auto posted = messenger.Subscribe<RewardMessage>([](const RewardMessage&) {});
    posted->ObserveOn(&broken);
    // Subscribing to the base type puts this callback in a different subject from the broken one,
    // so hearing the message shows that one failing subject does not cut off another.
    auto direct = messenger.Subscribe<MessageBase>(all.Callback());
    messenger.Publish(RewardMessage(1));
    EXPECT_EQ(all.count, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, bellhop::platform::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text, "loop is gone");
}

TEST(MessengerTest, PostedDeliveryRunsOnTheContextUnlessDisposedFirst) {
    Messenger messenger;
    PostingQueue queue;
    Inbox<RewardMessage> rewards;
    auto subscription = messenger.Subscribe<RewardMessage>(rewards.Callback());
    // ObserveOn returns the subscription itself, so it can be chained onto other calls.
    EXPECT_EQ(&subscription->ObserveOn(&queue), subscription.get());
    messenger.Publish(RewardMessage(10));
    // Publish has only queued the delivery. The callback runs inside Run, which returns 1 for the
    // single waiting delivery.
    EXPECT_EQ(rewards.count, 0);
    EXPECT_EQ(queue.Run(), 1u);
    EXPECT_EQ(rewards.amounts, std::vector<int>{10});

    messenger.Publish(RewardMessage(20));
    // Disposed between posting and running: the pending 20 must not arrive, so the amounts stay at
    // {10}.
    subscription->Dispose();
    queue.Run();
    EXPECT_EQ(rewards.amounts, std::vector<int>{10});

    auto another = messenger.Subscribe<RewardMessage>(rewards.Callback());
    EXPECT_THROW(another->ObserveOn(nullptr), std::invalid_argument);
}

TEST(SubjectTest, KeysAreDistinctVersionFourGuids) {
    auto subject = std::make_shared<Subject<RewardMessage>>();
    std::set<std::string> keys;
    std::vector<std::unique_ptr<Subject<RewardMessage>::Subscription>> subscriptions;
    for (int i = 0; i < 50; ++i) {
        subscriptions.push_back(subject->Subscribe([](const RewardMessage&) {}));
        const std::string& key = subscriptions.back()->Key();
        // The text form has 32 hex digits and 4 hyphens, which makes 36 characters in groups of 8,
        // 4, 4, 4 and 12.
        ASSERT_EQ(key.size(), 36u);
        for (size_t at : {8u, 13u, 18u, 23u}) {
            EXPECT_EQ(key[at], '-') << key;
        }
        // Index 14 opens the third group and holds the version. Index 19 opens the fourth, where
        // the two top bits are fixed as 10, leaving only 8, 9, a or b.
        EXPECT_EQ(key[14], '4') << key;
        EXPECT_NE(std::string("89ab").find(key[19]), std::string::npos) << key;
        keys.insert(key);
    }
    // The set drops repeats, so 50 entries mean that no two keys were equal.
    EXPECT_EQ(keys.size(), 50u);
    EXPECT_EQ(Guid::NewGuid().find_first_not_of("0123456789abcdef-"), std::string::npos);
}

TEST(SubjectTest, EmptinessFollowsTheSubscriptionsLifetime) {
    auto subject = std::make_shared<Subject<RewardMessage>>();
    EXPECT_TRUE(subject->IsEmpty());
    auto subscription = subject->Subscribe([](const RewardMessage&) {});
    EXPECT_FALSE(subject->IsEmpty());
    // The subject forgets the subscription as soon as the handle goes, without waiting for another
    // publish.
    subscription.reset();
    EXPECT_TRUE(subject->IsEmpty());

    // A subject not owned by a shared_ptr still forgets a dropped subscription.
    Subject<RewardMessage> local;
    int calls = 0;
    auto onLocal = local.Subscribe([&](const RewardMessage&) { ++calls; });
    local.Publish(RewardMessage(1));
    onLocal.reset();
    local.Publish(RewardMessage(2));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(local.IsEmpty());
}

TEST(SubjectTest, UntypedPublishChecksTheType) {
    auto subject = std::make_shared<Subject<RewardMessage>>();
    int calls = 0;
    auto subscription = subject->Subscribe([&](const RewardMessage&) { ++calls; });
    // Typed as platform::Object to reach the overload that must check the message at run time. A
    // message derived from the subject's type passes that check; an unrelated one throws.
    const bellhop::platform::Object& big = BigRewardMessage(1);
    subject->Publish(big);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(subject->Publish(static_cast<const bellhop::platform::Object&>(OtherMessage())),
                 bellhop::core::TypeMismatchError);
}

TEST(SubjectTest, SubscriptionOutlivingItsSubjectIsHarmless) {
    auto subject = std::make_shared<Subject<RewardMessage>>();
    auto subscription = subject->Subscribe([](const RewardMessage&) {});
    // The subject goes first, so Dispose must cope with having nothing left to unsubscribe from.
    subject.reset();
    EXPECT_NO_THROW(subscription->Dispose());
}

TEST(MessengerTest, ConcurrentSubscribersShareOneSubject) {
    Messenger messenger;
    std::atomic<int> calls{0};
    // Sized before the threads start, so that each one writes only its own slot and the vector
    // does not grow under them.
    std::vector<std::unique_ptr<ISubscription<RewardMessage>>> subscriptions(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < subscriptions.size(); ++i) {
        // The index is captured by value because the loop moves on while the thread is still
        // running.
        threads.emplace_back([&, i] {
            subscriptions[i] =
                messenger.Subscribe<RewardMessage>([&](const RewardMessage&) { ++calls; });
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Joining comes first, so all eight subscriptions are in place. Eight calls from one publish
    // show that no thread's newly made subject replaced the one another thread had subscribed to.
    messenger.Publish(RewardMessage(1));
    EXPECT_EQ(calls.load(), 8);
}

TEST(MessengerTest, DefaultIsOneSharedInstance) {
    EXPECT_EQ(&Messenger::Default(), &Messenger::Default());
    Inbox<RewardMessage> rewards;
    // The default messenger outlives this test, so a named channel keeps the traffic apart. The
    // handle is destroyed before rewards, which removes the callback before its target is gone.
    auto subscription = Messenger::Default().Subscribe<RewardMessage>("test", rewards.Callback());
    Messenger::Default().Publish("test", RewardMessage(9));
    EXPECT_EQ(rewards.amounts, std::vector<int>{9});
}

TEST(PropertyChangedMessageTest, CarriesSenderNameAndBothValues) {
    Messenger messenger;
    RewardMessage sender;
    std::string seen;
    auto subscription = messenger.Subscribe<PropertyChangedMessage<int>>(
        [&](const PropertyChangedMessage<int>& message) {
            seen = message.PropertyName + ":" + std::to_string(message.OldValue) + "->" +
                   std::to_string(message.NewValue) +
                   (message.Sender == &sender ? " from sender" : " anonymous");
        });
    // This constructor takes the sender first. The shorter one used next takes only the two values
    // and the name, so its Sender does not match and the text reads anonymous.
    messenger.Publish(PropertyChangedMessage<int>(&sender, 1, 2, "Cash"));
    EXPECT_EQ(seen, "Cash:1->2 from sender");
    messenger.Publish(PropertyChangedMessage<int>(3, 4, "Level"));
    EXPECT_EQ(seen, "Level:3->4 anonymous");
}

}  // namespace messenger_test
