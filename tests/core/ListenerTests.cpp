/*
 * Checks callback equality, what a pass over a listener list does when callbacks change, clear or
 * destroy that list, and how unset callbacks and thrown errors are handled. Equality comes first
 * because the list uses it to find an entry for removal, lookup and repeated adds. Callbacks
 * append a letter to a log, so a string such as "ab" shows both who was called and in what order.
 * A removed entry leaves an empty slot that stays until a pass completes, which is why the live
 * count and the slot count are checked separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ActionExtentions.h"
#include "core/Callback.h"
#include "core/Event.h"
#include "core/OneListener.h"

namespace listener_test {

using bellhop::core::ActionExtentions;
using bellhop::core::Callback;
using bellhop::core::Event;
using bellhop::core::OneListener;

// Offers the kinds of member function a Callback must hold and compare: two plain ones with the
// same signature, a virtual one and a const one.
struct Base {
    virtual ~Base() = default;
    void Plain() {}
    virtual void Virtual() {}
    void Other() {}
    void Observe() const {}
};
struct Derived : Base {
    void Virtual() override {}
};

void FreeFunction() {}
void OtherFreeFunction() {}

// Both the object and the function must match. Each side is built separately, so equality cannot
// rest on sharing one Callback.
TEST(CallbackTest, EqualWhenSameFunctionOnSameObject) {
    Base a;
    Base b;
    Derived d;
    EXPECT_EQ(Callback<>(&a, &Base::Plain), Callback<>(&a, &Base::Plain));
    EXPECT_FALSE(Callback<>(&a, &Base::Plain) == Callback<>(&b, &Base::Plain));
    EXPECT_FALSE(Callback<>(&a, &Base::Plain) == Callback<>(&a, &Base::Other));
    EXPECT_EQ(Callback<>(&a, &Base::Virtual), Callback<>(&a, &Base::Virtual));
    // The same object reached through a derived and a base pointer must compare equal, or a
    // subscriber could not be removed through the other pointer type.
    EXPECT_EQ(Callback<>(&d, &Base::Plain), Callback<>(static_cast<Base*>(&d), &Base::Plain));
    EXPECT_EQ(Callback<>(&a, &Base::Observe), Callback<>(&a, &Base::Observe));
    EXPECT_EQ(Callback<>(&FreeFunction), Callback<>(&FreeFunction));
    EXPECT_FALSE(Callback<>(&FreeFunction) == Callback<>(&OtherFreeFunction));
    EXPECT_FALSE(Callback<>(&FreeFunction) == Callback<>(&a, &Base::Plain));
    EXPECT_EQ(Callback<>(), Callback<>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(static_cast<bool>(Callback<>()));
    // A null object makes the callback unset even though the method is given.
    EXPECT_FALSE(static_cast<bool>(Callback<>(static_cast<Base*>(nullptr), &Base::Plain)));
}

TEST(CallbackTest, CallsWithArgumentsAndDispatchesVirtually) {
    struct Adder {
        int total = 0;
        void Add(int a, int b) { total += a + b; }
    };
    struct Shape {
        virtual ~Shape() = default;
        virtual void Name(std::string& out) const { out = "shape"; }
    };
    struct Circle : Shape {
        void Name(std::string& out) const override { out = "circle"; }
    };
    Adder adder;
    Callback<int, int>(&adder, &Adder::Add)(2, 3);
    EXPECT_EQ(adder.total, 5);
    Circle circle;
    std::string name;
    // The method is named through the base class and the object is a Circle, so the call must pick
    // the override.
    Callback<std::string&>(static_cast<const Shape*>(&circle), &Shape::Name)(name);
    EXPECT_EQ(name, "circle");
    // Static so that the lambda can use it without a capture, since a lambda with captures does
    // not convert to a plain function pointer.
    static int calls = 0;
    Callback<> lambda([] { ++calls; });
    lambda();
    EXPECT_EQ(calls, 1);
}

// Subscribers a, b, c that write their name into a call log and can be told
// to do something to the list when called.
class Subscribers {
public:
    OneListener<> list;
    std::string calls;
    // Hooks run inside the matching callback; an unset one leaves the callback with nothing to do
    // but log.
    std::function<void(Subscribers&)> onA, onB, onC;

    void A() { Run('a', onA); }
    void B() { Run('b', onB); }
    void C() { Run('c', onC); }

    // Builds a new Callback on each request, equal to the earlier ones, so a hook can remove or
    // re-add an entry without having kept the original.
    Callback<> a() { return Callback<>(this, &Subscribers::A); }
    Callback<> b() { return Callback<>(this, &Subscribers::B); }
    Callback<> c() { return Callback<>(this, &Subscribers::C); }

    // Clears the log first, so the result holds only the calls of this pass.
    std::string Pass() {
        calls.clear();
        list.Invoke();
        return calls;
    }

private:
    void Run(char name, const std::function<void(Subscribers&)>& action) {
        // Logged before the action, so a callback that throws or empties the list still shows up.
        calls.push_back(name);
        if (action) {
            action(*this);
        }
    }
};

// The hooks set by arrange act during the first pass only. The second pass shows what they left
// behind, and count is the number of live entries after both.
struct ReentrancyCase {
    const char* name;
    // Set up on a list holding a, b, c in that order.
    std::function<void(Subscribers&)> arrange;
    std::string firstPass;
    std::string secondPass;
    int count;
};

void PrintTo(const ReentrancyCase& reentrancy, std::ostream* out) {
    *out << reentrancy.name;
}

class ListenerReentrancyTest : public ::testing::TestWithParam<ReentrancyCase> {};

TEST_P(ListenerReentrancyTest, PassesFollowTheSlotRules) {
    const ReentrancyCase& test = GetParam();
    Subscribers s;
    s.list.Add(s.a());
    s.list.Add(s.b());
    s.list.Add(s.c());
    test.arrange(s);
    EXPECT_EQ(s.Pass(), test.firstPass);
    // Without this the second pass would change the list again and hide the effect of the first.
    s.onA = s.onB = s.onC = nullptr;
    EXPECT_EQ(s.Pass(), test.secondPass);
    EXPECT_EQ(s.list.Count(), test.count);
    // After a full pass no empty slot is left.
    EXPECT_EQ(s.list.SlotCount(), test.count);
}

// The rule behind these cases is that a pass visits just the slots present when it began and skips
// those emptied meanwhile. When a re-adds itself during its call, its old slot is emptied and a
// new one goes to the end, so the first pass gives "abc" and the next "bca".
INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerReentrancyTest,
    ::testing::Values(
        ReentrancyCase{"NothingHappens", [](Subscribers&) {}, "abc", "abc", 3},
        ReentrancyCase{"AddDuringInvokeWaitsForTheNextPass",
                       [](Subscribers& s) {
                           // Removing c first makes the add inside A a real addition; the new slot
                           // lies beyond the running pass, so c is heard only in the next one.
                           s.list.Remove(s.c());
                           s.onA = [](Subscribers& t) { t.list.Add(t.c()); };
                       },
                       "ab", "abc", 3},
        ReentrancyCase{"RemovedBeforeItsTurnIsSkipped",
                       [](Subscribers& s) { s.onA = [](Subscribers& t) { t.list.Remove(t.c()); }; },
                       "ab", "ab", 2},
        ReentrancyCase{"RemovesItself",
                       [](Subscribers& s) { s.onB = [](Subscribers& t) { t.list.Remove(t.b()); }; },
                       "abc", "ac", 2},
        ReentrancyCase{"RemovesOneAlreadyCalled",
                       [](Subscribers& s) { s.onC = [](Subscribers& t) { t.list.Remove(t.a()); }; },
                       "abc", "bc", 2},
        ReentrancyCase{"ReaddingMovesToTheEndNotCalledTwice",
                       [](Subscribers& s) { s.onA = [](Subscribers& t) { t.list.Add(t.a()); }; },
                       "abc", "bca", 3},
        ReentrancyCase{"RemoveAllEndsThePass",
                       [](Subscribers& s) { s.onA = [](Subscribers& t) { t.list.RemoveAll(); }; },
                       "a", "", 0},
        ReentrancyCase{"RemoveAllThenAddStartsOver",
                       [](Subscribers& s) {
                           s.onB = [](Subscribers& t) {
                               // Clearing drops the old entry of c before its turn, and the new
                               // one waits for the next pass, hence "ab" and then "c".
                               t.list.RemoveAll();
                               t.list.Add(t.c());
                           };
                       },
                       "ab", "c", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding a again behind b empties its first slot and appends a new one, giving empty, b, a: two
// live entries in three slots. The pass calls "ba" and then drops the empty slot.
TEST(OneListenerTest, DuplicateAddKeepsOneSlotAndMovesItToTheEnd) {
    Subscribers s;
    s.list.Add(s.a());
    s.list.Add(s.a());  // the only live one: nothing moves
    EXPECT_EQ(s.list.SlotCount(), 1);
    s.list.Add(s.b());
    s.list.Add(s.a());
    EXPECT_EQ(s.list.Count(), 2);
    EXPECT_EQ(s.list.SlotCount(), 3);
    EXPECT_EQ(s.Pass(), "ba");
    EXPECT_EQ(s.list.SlotCount(), 2);
}

TEST(OneListenerTest, RemoveEmptiesTheSlotUntilThePassEnds) {
    Subscribers s;
    s.list.Add(s.a());
    s.list.Add(s.b());
    s.list.Remove(s.a());
    // Removing an entry that is already gone changes nothing.
    s.list.Remove(s.a());
    EXPECT_EQ(s.list.Count(), 1);
    EXPECT_EQ(s.list.SlotCount(), 2);
    EXPECT_FALSE(s.list.Contains(s.a()));
    EXPECT_TRUE(s.list.Contains(s.b()));
    int empty = 0;
    // Iterating the list also yields empty slots, so a loop over it must test each slot before
    // calling it.
    for (const auto& slot : s.list) {
        empty += slot ? 0 : 1;
    }
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(s.Pass(), "b");
    EXPECT_EQ(s.list.SlotCount(), 1);
}

// B removes a and then throws, so c is not called and the cleanup at the end of the pass does not
// run. That leaves two live entries in three slots.
TEST(OneListenerTest, ExceptionEndsThePassAndLeavesSlotsForTheNext) {
    Subscribers s;
    s.list.Add(s.a());
    s.list.Add(s.b());
    s.list.Add(s.c());
    s.onB = [](Subscribers& t) {
        t.list.Remove(t.a());
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(s.list.Invoke(), std::runtime_error);
    EXPECT_EQ(s.calls, "ab");
    EXPECT_EQ(s.list.Count(), 2);
    EXPECT_EQ(s.list.SlotCount(), 3);
    s.onB = nullptr;
    // The next pass starts from the beginning, not where the failed one stopped, and removes the
    // slot that was left empty.
    EXPECT_EQ(s.Pass(), "bc");
    EXPECT_EQ(s.list.SlotCount(), 2);
}

TEST(OneListenerTest, PassesArgumentsToEveryCallback) {
    struct Sum {
        int total = 0;
        // Gives each argument its own decimal digit, so 1, 2, 3, 4 make 1234 and a swapped or lost
        // argument changes the total.
        void Add(int a, int b, int c, int d) { total += a * 1000 + b * 100 + c * 10 + d; }
    };
    OneListener<int, int, int, int> list;
    Sum first;
    Sum second;
    list.Add(&first, &Sum::Add);
    list.Add(&second, &Sum::Add);
    list.Invoke(1, 2, 3, 4);
    EXPECT_EQ(first.total, 1234);
    EXPECT_EQ(second.total, 1234);
}

// An owner of an event whose subscriber destroys the owner from inside its
// callback.
struct EventOwner {
    OneListener<> EVENT;
};

struct Destroyer {
    // Points at the test's own unique_ptr, so the callback can destroy the owner; it stays null
    // for a listener that only counts.
    std::unique_ptr<EventOwner>* owner = nullptr;
    int calls = 0;
    void DestroyOwner() {
        ++calls;
        // Destroys the list while its Invoke is still running, so Invoke must not touch the list's
        // members once this callback returns.
        owner->reset();
    }
    void Count() { ++calls; }
};

TEST(OneListenerTest, OwnerDestroyedDuringItsOwnInvokeEndsThePassSafely) {
    auto owner = std::make_unique<EventOwner>();
    Destroyer destroyer{&owner};
    Destroyer later;
    owner->EVENT.Add(&destroyer, &Destroyer::DestroyOwner);
    owner->EVENT.Add(&later, &Destroyer::Count);
    owner->EVENT.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(destroyer.calls, 1);
    // The second listener is still alive, but its entry went with the list, so the pass ends
    // without calling it.
    EXPECT_EQ(later.calls, 0);
}

TEST(OneListenerTest, NestedInvokeOfTheSameList) {
    struct Nester {
        OneListener<> list;
        std::string calls;
        void A() {
            calls += 'a';
            // True only for the very first call, which keeps the nesting to one level.
            if (calls.size() == 1) {
                list.Invoke();
            }
        }
        void B() { calls += 'b'; }
    };
    Nester n;
    n.list.Add(&n, &Nester::A);
    n.list.Add(&n, &Nester::B);
    n.list.Invoke();
    // The outer pass calls A, the nested pass runs in full and adds "ab", and then the outer pass
    // goes on with B: "a", "aab", "aabb".
    EXPECT_EQ(n.calls, "aabb");
}

// The event refers to the list it was built from, so entries added through it are called when the
// owner invokes. Passing an object with a method and passing a Callback are interchangeable.
TEST(EventTest, SubscribeSideReachesTheOwnersList) {
    Subscribers s;
    Event<OneListener<>> event(s.list);
    event.Add(&s, &Subscribers::A);
    event.Add(s.b());
    EXPECT_EQ(event.Count(), 2);
    EXPECT_TRUE(event.Contains(&s, &Subscribers::A));
    EXPECT_EQ(s.Pass(), "ab");
    event.Remove(&s, &Subscribers::A);
    event.Remove(s.b());
    EXPECT_EQ(event.Count(), 0);
}

// Calling an empty std::function throws and calling a null function pointer is undefined, so
// SafeInvoke has to test each kind before the call. A list without listeners is simply an empty
// pass.
TEST(SafeInvokeTest, UnsetCallbacksAreSkipped) {
    std::function<void(int)> none;
    Callback<int> empty;
    void (*nullFunction)(int) = nullptr;
    EXPECT_NO_THROW(ActionExtentions::SafeInvoke(none, 1));
    EXPECT_NO_THROW(ActionExtentions::SafeInvoke(empty, 1));
    EXPECT_NO_THROW(ActionExtentions::SafeInvoke(nullFunction, 1));
    OneListener<int> noListeners;
    EXPECT_NO_THROW(ActionExtentions::SafeInvoke(noListeners, 1));
}

// Every argument is 1, so each call records how many arguments arrived, and the result runs from 0
// to 4.
TEST(SafeInvokeTest, SetCallbacksGetTheirArguments) {
    std::vector<int> got;
    ActionExtentions::SafeInvoke(std::function<void()>([&] { got.push_back(0); }));
    ActionExtentions::SafeInvoke(std::function<void(int)>([&](int a) { got.push_back(a); }), 1);
    ActionExtentions::SafeInvoke(
        std::function<void(int, int)>([&](int a, int b) { got.push_back(a + b); }), 1, 1);
    ActionExtentions::SafeInvoke(
        std::function<void(int, int, int)>([&](int a, int b, int c) { got.push_back(a + b + c); }),
        1, 1, 1);
    ActionExtentions::SafeInvoke(
        std::function<void(int, int, int, int)>(
            [&](int a, int b, int c, int d) { got.push_back(a + b + c + d); }),
        1, 1, 1, 1);
    Subscribers s;
    s.list.Add(s.a());
    ActionExtentions::SafeInvoke(s.list);
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s.calls, "a");
}

TEST(SafeInvokeTest, GuardedFormHandsTheErrorToTheHandler) {
    std::string caught;
    // The error arrives as an exception_ptr, which has to be rethrown before its message can be
    // read.
    ActionExtentions::ErrorHandler handler{[&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            caught = e.what();
        }
    }};
    std::function<void(int)> throws = [](int value) {
        throw std::runtime_error("bad " + std::to_string(value));
    };
    // The handler goes between the callback and its arguments; 7 reaches the callback and comes
    // back in the message.
    EXPECT_NO_THROW(ActionExtentions::SafeInvoke(throws, handler, 7));
    EXPECT_EQ(caught, "bad 7");

    // Cleared so that an empty string afterwards proves the handler was not called for a callback
    // that succeeds.
    caught.clear();
    int got = 0;
    ActionExtentions::SafeInvoke(std::function<void(int)>([&](int v) { got = v; }), handler, 3);
    EXPECT_EQ(got, 3);
    EXPECT_TRUE(caught.empty());

    Subscribers s;
    s.list.Add(s.a());
    // An exception raised inside a list's pass leaves Invoke and reaches the handler in the same
    // way as one from a single function.
    s.onA = [](Subscribers&) { throw std::runtime_error("from a listener"); };
    EXPECT_NO_THROW(ActionExtentions::SafeInvoke(s.list, handler));
    EXPECT_EQ(caught, "from a listener");
}

}  // namespace listener_test
