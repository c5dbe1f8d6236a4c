/*
 * Drives a state machine whose states are reached by type, where one cached instance is reused, or
 * handed over as objects that the machine then owns. A switch injects the new state, disposes the
 * old one, initialises the new one and raises CHANGE_STATE; the states write to an injected
 * journal whose order the tests compare. States may switch or dispose the machine from inside
 * their own calls, so released states wait until the frame ends before they are freed. The
 * injector, journal service, machine and timer must be installed before the first switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/CoreTestSupport.h"
#include "core/DeferredRelease.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/MissingEntryError.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/Timer.h"
#include "platform/BellhopError.h"

namespace bellhop::statetest {

using core::Context;
using core::DeferredRelease;
using core::Injector;
using core::StateManager;
using core::testing::LogCapture;

struct Journal {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

// What the states of these tests have injected: the journal, the machine and
// the timer.
class JournalService : public platform::Object {
public:
    Journal journal;
};

class TestState;
using Machine = StateManager<TestState>;

class TestState : public core::State {
public:
    TestState() { ++alive; }
    ~TestState() override { --alive; }
    // Shared by all tests in the process, so a test notes the value at its start and checks the
    // difference.
    static inline int alive = 0;

    // Uses the injected service, so injection has to come first. The entry is written before
    // OnInitialize, which puts the lines of a nested switch after the outer state's own line.
    void Initialize() override {
        _service->journal.Add(Name() + ".Initialize");
        OnInitialize();
    }
    void Dispose() override { _service->journal.Add(Name() + ".Dispose"); }

    virtual std::string Name() const = 0;
    JournalService* Service() const { return _service; }

protected:
    virtual void OnInitialize() {}

    JournalService* _service = nullptr;
    Machine* _machine = nullptr;
    core::Timer* _timer = nullptr;
    // Lists the members that the injector fills in each state. A derived state with injections of
    // its own names TestState as the base, as NeedsUnavailableState does, so that these are filled
    // too.
    BELLHOP_INJECT_PROTECTED(TestState, core::State, &TestState::_service, &TestState::_machine,
                             &TestState::_timer)
};

class FirstState : public TestState {
public:
    std::string Name() const override { return "First"; }
};

class SecondState : public TestState {
public:
    std::string Name() const override { return "Second"; }
};

class ThirdState : public TestState {
public:
    std::string Name() const override { return "Third"; }
};

// Moves straight on to the second state from its own Initialize.
class ForwardingState : public TestState {
public:
    std::string Name() const override { return "Forwarding"; }

protected:
    // Starts a second switch while the first is still inside Initialize, before that one has
    // raised CHANGE_STATE.
    void OnInitialize() override { _machine->SwitchToState<SecondState>(); }
};

// Replaced by a fresh object state from inside its own Initialize, then
// keeps using its own members: it must still be alive.
class SelfReplacingState : public TestState {
public:
    std::string Name() const override { return _name; }

protected:
    void OnInitialize() override {
        // The machine lets go of this very object here, while its method is still on the stack.
        _machine->SwitchToState(std::make_unique<ThirdState>());
        _service->journal.Add(_name + " after switching");
    }

private:
    std::string _name = "SelfReplacing";
};

// Switches to a fresh object state from its own frame tick.
class TickSwitchingState : public TestState {
public:
    std::string Name() const override { return _name; }
    void Dispose() override {
        TestState::Dispose();
        // Without this the timer would keep calling a state that is freed when the frame ends.
        _timer->TICK().Remove(this, &TickSwitchingState::OnTick);
    }

protected:
    void OnInitialize() override { _timer->TICK().Add(this, &TickSwitchingState::OnTick); }

private:
    void OnTick() {
        // The switch disposes this state, so its handler is removed from TICK while TICK is still
        // being raised.
        _machine->SwitchToState(std::make_unique<SecondState>());
        _service->journal.Add(_name + " tick done");
    }
    std::string _name = "TickSwitching";
};

// Disposes its whole machine from inside its own Initialize.
class MachineDisposingState : public TestState {
public:
    std::string Name() const override { return _name; }

protected:
    void OnInitialize() override {
        // Leaves the machine without a current state in the middle of its own switch, so the outer
        // switch has only null to report once it resumes.
        _machine->Dispose();
        _service->journal.Add(_name + " after dispose");
    }

private:
    std::string _name = "MachineDisposing";
};

struct Unavailable : platform::Object {};

class NeedsUnavailableState : public TestState {
public:
    std::string Name() const override { return "NeedsUnavailable"; }

private:
    Unavailable* _unavailable = nullptr;
    // No test installs an Unavailable, so injecting this state throws MissingEntryError.
    BELLHOP_INJECT(NeedsUnavailableState, TestState, &NeedsUnavailableState::_unavailable)
};

class StateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frees states that earlier tests left waiting, so that they cannot go during this test
        // and upset its alive counts.
        DeferredRelease::Collect();
        context.Install({&injector, &service, &machine, &timer});
        // Comes after the installs and before any switch, since the machine receives its injector
        // this way and throws without one.
        context.ApplyInstall();
        machine.CHANGE_STATE().Add(this, &StateManagerTest::OnChangeState);
    }
    void TearDown() override {
        // Leaves the current state while the service and timer still exist, because its Dispose
        // writes to the journal and may unsubscribe from the timer. Collect then frees the states
        // that were let go.
        machine.Dispose();
        DeferredRelease::Collect();
    }

    // A machine disposed from inside a state tells of no state at all.
    void OnChangeState(TestState* state) {
        if (state) {
            // Writes through the state's own service and not the fixture's, so the entry follows
            // the state when the service has been replaced.
            state->Service()->journal.Add("CHANGE " + state->Name());
        } else {
            journal().Add("CHANGE none");
        }
    }
    Journal& journal() { return service.journal; }
    const std::vector<std::string>& entries() { return service.journal.entries; }

    LogCapture log;
    Context context;
    // Built from context, so it must stay declared after it.
    Injector injector{context};
    JournalService service;
    Machine machine;
    core::Timer timer;
};

TEST_F(StateManagerTest, SwitchDisposesLogsInitializesThenTells) {
    // Sends the log lines into the same journal, so that their place between Dispose and
    // Initialize can be compared with the other entries.
    platform::LogSink::SetSink(
        [this](platform::LogLevel, std::string_view text) { journal().Add(std::string(text)); });
    machine.SwitchToState<FirstState>();
    machine.SwitchToState<SecondState>();
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "Change state bellhop::statetest::FirstState",
                             "First.Initialize",
                             "CHANGE First",
                             "First.Dispose",
                             "Change state bellhop::statetest::SecondState",
                             "Second.Initialize",
                             "CHANGE Second",
                         }));
    EXPECT_EQ(machine.Current()->Name(), "Second");
}

TEST_F(StateManagerTest, NestedSwitchFromInitializeTellsTheNewestStateTwice) {
    // The inner switch runs to its end, with its own "CHANGE Second", before the outer one
    // resumes. The outer one then tells of the current state and not of the one it created, hence
    // the second identical line.
    machine.SwitchToState<ForwardingState>();
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "Forwarding.Initialize",
                             "Forwarding.Dispose",
                             "Second.Initialize",
                             "CHANGE Second",
                             "CHANGE Second",
                         }));
    EXPECT_EQ(machine.Current()->Name(), "Second");
}

TEST_F(StateManagerTest, SameTypeTwiceReinjectsAndReinitialisesTheSameInstance) {
    machine.SwitchToState<FirstState>();
    TestState* first = machine.Current();
    JournalService replacement;
    // Takes the place of the first JournalService in the context. The cached state still points to
    // the old one until it is injected again.
    context.Install(&replacement);
    machine.SwitchToState<FirstState>();
    EXPECT_EQ(machine.Current(), first);
    EXPECT_EQ(first->Service(), &replacement);
    // The second round goes to the replacement's journal.
    EXPECT_EQ(entries(), (std::vector<std::string>{"First.Initialize", "CHANGE First"}));
    // Even "First.Dispose" lands in the replacement's journal, which shows that injection comes
    // before the old state is disposed, also when old and new are the same object.
    EXPECT_EQ(replacement.journal.entries,
              (std::vector<std::string>{"First.Dispose", "First.Initialize", "CHANGE First"}));
    machine.Dispose();  // while the replacement still exists
}

TEST_F(StateManagerTest, StatesReachedByTypeAreCreatedOnce) {
    const int before = TestState::alive;
    for (int i = 0; i < 5; ++i) {
        machine.SwitchToState<FirstState>();
        machine.SwitchToState<SecondState>();
    }
    // Ten switches make two instances: each type is built on first use and reused afterwards.
    EXPECT_EQ(TestState::alive - before, 2);
}

TEST_F(StateManagerTest, LogLineOnlyWhileSendingLogs) {
    machine.IsSendLogs = false;
    machine.SwitchToState<FirstState>();
    EXPECT_TRUE(log.lines.empty());
    machine.IsSendLogs = true;
    machine.SwitchToState<SecondState>();
    // Two switches but one line, as the first ran with sending turned off.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, platform::LogLevel::Info);
    EXPECT_EQ(log.lines[0].text, "Change state bellhop::statetest::SecondState");
}

TEST_F(StateManagerTest, ObjectStatesAreInjectedOwnedAndFreedAtTheEndOfTheFrame) {
    const int before = TestState::alive;
    auto fresh = std::make_unique<ThirdState>();
    // Kept for the checks below, because the move empties fresh and hands ownership to the
    // machine.
    ThirdState* raw = fresh.get();
    machine.SwitchToState(std::move(fresh));
    EXPECT_EQ(raw->Service(), &service);
    EXPECT_EQ(machine.Current(), raw);

    machine.SwitchToState<FirstState>();
    // Let go of, but still alive until the frame ends.
    EXPECT_EQ(TestState::alive - before, 2);
    // Two states are alive before this: the released ThirdState and the cached FirstState. Ending
    // the frame frees the first, which leaves one.
    timer.PostTick();
    EXPECT_EQ(TestState::alive - before, 1);
}

TEST_F(StateManagerTest, StateReplacedInsideItsOwnInitializeOutlivesTheCall) {
    const int before = TestState::alive;
    machine.SwitchToState(std::make_unique<SelfReplacingState>());
    // The inner switch to Third finishes inside SelfReplacing's Initialize, which then goes on to
    // its last line. The outer switch tells of Third once more.
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "SelfReplacing.Initialize",
                             "SelfReplacing.Dispose",
                             "Third.Initialize",
                             "CHANGE Third",
                             "SelfReplacing after switching",
                             "CHANGE Third",
                         }));
    EXPECT_EQ(machine.Current()->Name(), "Third");
    timer.PostTick();
    // Only the current ThirdState is left; the replaced one was freed when the frame ended.
    EXPECT_EQ(TestState::alive - before, 1);
}

TEST_F(StateManagerTest, StateReplacedInsideItsOwnTickOutlivesTheCall) {
    machine.SwitchToState(std::make_unique<TickSwitchingState>());
    timer.Tick();
    EXPECT_EQ(machine.Current()->Name(), "Second");
    EXPECT_EQ(entries().back(), "TickSwitching tick done");
    // The old state removed its handler in Dispose, and SecondState adds none.
    EXPECT_EQ(timer.TICK().Count(), 0);
    timer.Tick();  // the old state is unsubscribed: nothing runs
    EXPECT_EQ(entries().back(), "TickSwitching tick done");
}

TEST_F(StateManagerTest, MachineDisposedFromInsideAStateKeepsTheStateAlive) {
    const int before = TestState::alive;
    machine.SwitchToState<MachineDisposingState>();
    // No state took the place of the disposed one, so the listener gets null and writes "CHANGE
    // none".
    EXPECT_EQ(machine.Current(), nullptr);
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "MachineDisposing.Initialize",
                             "MachineDisposing.Dispose",
                             "MachineDisposing after dispose",
                             "CHANGE none",
                         }));
    // The disposed state has outlived its own Initialize and is freed here, bringing the
    // difference back to 0.
    timer.PostTick();
    EXPECT_EQ(TestState::alive - before, 0);
    // The cache was emptied: the next switch builds a new instance.
    machine.SwitchToState<FirstState>();
    EXPECT_EQ(TestState::alive - before, 1);
}

TEST_F(StateManagerTest, DisposeLeavesTheCurrentStateAndEmptiesTheCache) {
    machine.SwitchToState<FirstState>();
    machine.Dispose();
    EXPECT_EQ(machine.Current(), nullptr);
    EXPECT_EQ(entries().back(), "First.Dispose");
    // A typeid can only look up an instance that is already cached, not build one. Dispose emptied
    // the cache, so even a type used before is now refused.
    EXPECT_THROW(machine.SwitchToState(typeid(FirstState)), platform::BellhopError);
}

TEST_F(StateManagerTest, SwitchByRuntimeTypeReusesTheCachedInstance) {
    machine.SwitchToState<FirstState>();
    TestState* first = machine.Current();
    machine.SwitchToState<SecondState>();
    machine.SwitchToState(typeid(FirstState));
    EXPECT_EQ(machine.Current(), first);
    // ThirdState was not reached by type before, so nothing is cached for it. The refused switch
    // leaves FirstState current.
    EXPECT_THROW(machine.SwitchToState(typeid(ThirdState)), platform::BellhopError);
    EXPECT_EQ(machine.Current(), first);
}

TEST_F(StateManagerTest, FailedInjectionLeavesTheCurrentStateAlone) {
    machine.SwitchToState<FirstState>();
    // Injection fails before the old state is disposed, both by type and with an object. No
    // "First.Dispose" is written, and the last entry stays "CHANGE First".
    EXPECT_THROW(machine.SwitchToState<NeedsUnavailableState>(), core::MissingEntryError);
    EXPECT_THROW(machine.SwitchToState(std::make_unique<NeedsUnavailableState>()),
                 core::MissingEntryError);
    EXPECT_EQ(machine.Current()->Name(), "First");
    EXPECT_EQ(entries().back(), "CHANGE First");
}

TEST(StateManagerWiringTest, MachineWithoutInjectorSaysSo) {
    // Not installed in a context, so it has not been given an injector.
    Machine machine;
    EXPECT_THROW(machine.SwitchToState<FirstState>(), platform::BellhopError);
    EXPECT_THROW(machine.SwitchToState(std::unique_ptr<TestState>()), platform::BellhopError);
    EXPECT_EQ(machine.Current(), nullptr);
}

// A game-flow machine derived from the template receives the injector that
// the template declares.
class DerivedMachine : public Machine {};

TEST(StateManagerWiringTest, DerivedMachineGetsTheInjector) {
    Context context;
    Injector injector(context);
    JournalService service;
    DerivedMachine machine;
    core::Timer timer;
    context.Install({&injector, &service, &machine, &timer});
    // Registered under the base type as well, because the states inject a Machine pointer while
    // the object itself is a DerivedMachine.
    context.InstallByType<Machine>(&machine);
    context.ApplyInstall();
    machine.SwitchToState<FirstState>();
    EXPECT_EQ(machine.Current()->Service(), &service);
    // Both calls run while the service and context still exist: Dispose writes to the journal, and
    // Collect frees the state before the locals go.
    machine.Dispose();
    DeferredRelease::Collect();
}

}  // namespace bellhop::statetest
