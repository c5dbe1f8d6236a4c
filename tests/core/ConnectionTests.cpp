/*
 * Checks one set of subscription rules against four kinds of listener list. Small adapters give
 * the lists the same Connect, Raise and Live calls, so each typed test runs once per adapter. A
 * test connects a Hearer, raises the list, and compares what was heard with how many listeners the
 * list still counts. The connections that Connect returns own the subscriptions, so releasing,
 * moving or destroying them decides what the next raise reaches.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Event.h"
#include "core/IObserver.h"
#include "core/Observable.h"
#include "core/OneListener.h"
#include "platform/Connection.h"
#include "platform/ListenerCensus.h"
#include "platform/content/Signal.h"
#include "platform/ui/UiEvent.h"

namespace bellhop::core {
namespace {

using platform::Connection;
using platform::Connections;
using platform::ListenerCensus;

// A subscriber that counts what it hears, and may end its own subscriptions
// when it hears something.
struct Hearer : IObserver {
    int heard = 0;
    // Null means the hearer stays subscribed. When set, hearing releases everything in it from
    // inside the raise, so it must still exist at that moment.
    Connections* releaseOnHearing = nullptr;
    void On() {
        ++heard;
        if (releaseOnHearing) {
            releaseOnHearing->Release();
        }
    }
    void OnObjectChanged(Observable*) override { On(); }
};

// Each kind of list the game has, seen the same way: connect a hearer, raise,
// count the live listeners.
struct EventList {
    OneListener<> list;
    // The Event is a temporary wrapped around list, yet the subscription has to last after it is
    // gone.
    Connection Connect(Hearer& h) { return Event<OneListener<>>(list).Connect(&h, &Hearer::On); }
    void Raise() { list.Invoke(); }
    int Live() const { return list.Count(); }
};
struct ObservableList {
    Observable model;
    Connection Connect(Hearer& h) { return model.Connect(&h); }
    void Raise() { model.SetChanged(); }
    int Live() const { return model.ObserversCount(); }
};
struct WidgetList {
    platform::UiEvent<> event;
    Connection Connect(Hearer& h) { return event.Connect(&h, &Hearer::On); }
    void Raise() { event.Invoke(); }
    int Live() const { return event.listenerCount(); }
};
struct SignalList {
    platform::Signal<> signal;
    Connection Connect(Hearer& h) {
        // The lambda holds the hearer by reference, so the hearer must still exist whenever the
        // signal is raised.
        return signal.Connect([&h] { h.On(); });
    }
    void Raise() { signal.Raise(); }
    int Live() const { return signal.count(); }
};

template <typename TList>
class ConnectionTest : public ::testing::Test {};

using Lists = ::testing::Types<EventList, ObservableList, WidgetList, SignalList>;
TYPED_TEST_SUITE(ConnectionTest, Lists);

TYPED_TEST(ConnectionTest, ReleasingEndsTheSubscriptionOnceAndTheCensusComesBack) {
    // Later counts are compared with this value rather than with zero, so listeners that were
    // alive before the test do not matter.
    const int64_t before = ListenerCensus::Live();
    TypeParam list;
    Hearer hearer;
    Connection connection = list.Connect(hearer);
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(ListenerCensus::Live(), before + 1);
    list.Raise();
    EXPECT_EQ(hearer.heard, 1);

    connection.Release();
    // A second release must change nothing: the census ends at before, not at before - 1.
    connection.Release();
    list.Raise();
    EXPECT_EQ(hearer.heard, 1);
    EXPECT_EQ(list.Live(), 0);
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(ListenerCensus::Live(), before);
}

TYPED_TEST(ConnectionTest, TheOwnerEndsItsSubscriptionsByGoingOrByReleasingThemAll) {
    TypeParam list;
    Hearer hearer;
    {
        Connection scoped = list.Connect(hearer);
        Connection moved = std::move(scoped);
        EXPECT_FALSE(scoped.Connected());  // NOLINT: moved from on purpose
        EXPECT_EQ(list.Live(), 1) << "moving hands the subscription on";
    }
    EXPECT_EQ(list.Live(), 0) << "gone with its owner";

    TypeParam other;
    Connections subscriptions;
    subscriptions += list.Connect(hearer);
    subscriptions += other.Connect(hearer);
    EXPECT_EQ(subscriptions.Count(), 2u);
    subscriptions.Release();
    list.Raise();
    other.Raise();
    EXPECT_EQ(hearer.heard, 0);
    EXPECT_EQ(list.Live() + other.Live(), 0);
    EXPECT_EQ(subscriptions.Count(), 0u);
}

TYPED_TEST(ConnectionTest, AListenerMayEndItsSubscriptionsWhileItIsCalled) {
    TypeParam list;
    Hearer hearer;
    Connections subscriptions;
    subscriptions += list.Connect(hearer);
    hearer.releaseOnHearing = &subscriptions;
    // The first raise releases the subscription during its own call; the second then finds no
    // listener, so heard stays at 1.
    list.Raise();
    list.Raise();
    EXPECT_EQ(hearer.heard, 1);
    EXPECT_EQ(list.Live(), 0);
}

// A list that goes first (a screen's button destroyed with its scene) leaves
// its subscriptions with nothing to do: released later, they touch nothing.
TYPED_TEST(ConnectionTest, ASubscriptionOutlivingItsListIsReleasedHarmlessly) {
    auto list = std::make_unique<TypeParam>();
    Hearer hearer;
    Connections subscriptions;
    subscriptions += list->Connect(hearer);
    list.reset();
    // The count is 0 before any release, because a subscription whose list is gone no longer
    // counts.
    EXPECT_EQ(subscriptions.Count(), 0u);
    subscriptions.Release();
}

}  // namespace
}  // namespace bellhop::core
