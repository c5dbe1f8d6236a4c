/*
 * Checks how an injector fills pointer fields from a context, and how the context keys, copies and
 * disposes what is installed in it. Most tests build empty services on the stack, install them,
 * let the injector fill a state and then compare the field pointers by address. Entries are keyed
 * by exact type and a later install replaces an earlier one, so the order of install and inject
 * decides what a field gets. The last part uses disposables that write into a shared journal,
 * which shows which objects a disposing context reached and how often. The context holds plain
 * pointers, so the test or an owner object keeps the services alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/MissingEntryError.h"
#include "core/State.h"
#include "core/TypeMismatchError.h"
#include "platform/BellhopError.h"

namespace injection_test {

using bellhop::core::Context;
using bellhop::core::IInjectable;
using bellhop::core::InjectFieldList;
using bellhop::core::Injector;
using bellhop::core::MissingEntryError;
using bellhop::core::State;
using bellhop::core::TypeMismatchError;
using bellhop::platform::Object;

// The services are empty because tests tell them apart by type when they are looked up and by
// address when they are compared.
struct ServiceA : Object {};
struct ServiceB : Object {};
struct ServiceC : Object {};
struct Unrelated : Object {};

// Declares a protected dependency (visible to derived states) and a private
// one (not).
class BaseState : public State {
public:
    void Initialize() override {}
    void Dispose() override {}

    ServiceA* A() const { return _a; }
    ServiceB* Hidden() const { return _hidden; }

protected:
    ServiceA* _a = nullptr;
    // The order of this list matters: _a comes before _hidden, so when ServiceB is missing, _a has
    // already been filled by the time the lookup fails.
    BELLHOP_INJECT_FIELDS(BaseState, State, (&BaseState::_a), (&BaseState::_hidden))

private:
    // Starts as null, so a field the injector skipped can be told from one it filled.
    ServiceB* _hidden = nullptr;
};

class DerivedState : public BaseState {
public:
    ServiceC* Own() const { return _own; }

private:
    ServiceC* _own = nullptr;
    // Lists only its own field and names BaseState as its base, through which the inherited _a is
    // found.
    BELLHOP_INJECT(DerivedState, BaseState, &DerivedState::_own)
};

// Declares nothing of its own.
class GrandchildState : public DerivedState {};

// A middle class without declarations between two that have them.
class MiddleState : public BaseState {};
// Names MiddleState as its base although that class declares nothing, so the search for fields has
// to go on past it to BaseState to reach _a.
class LeafState : public MiddleState {
public:
    ServiceC* C() const { return _c; }

protected:
    ServiceC* _c = nullptr;
    BELLHOP_INJECT_PROTECTED(LeafState, MiddleState, &LeafState::_c)
};

// Which of the three fields should be filled. For a plain BaseState the value of own is never
// compared, since that class has no such field.
struct Injected {
    bool a, hidden, own;
};

// One concrete state type and its expected fields. The state is handed over as a BaseState
// pointer, so the injector has to go by the dynamic type to give each case its own result.
struct VisitCase {
    const char* name;
    std::unique_ptr<BaseState> (*make)();
    Injected expected;
};

// googletest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const VisitCase& visit, std::ostream* out) {
    *out << visit.name;
}

class InjectorVisitingTest : public ::testing::TestWithParam<VisitCase> {};

// A private field is filled only when the class declaring it is the object's own class, while a
// protected one is filled in descendants too. For DerivedState that gives _a and _own, with
// _hidden left null although ServiceB is installed.
TEST_P(InjectorVisitingTest, OwnFieldsAndInheritedProtectedOnesOnly) {
    Context context;
    Injector injector(context);
    ServiceA a;
    ServiceB b;
    ServiceC c;
    // All three services are installed, so a field that stays null was skipped by the visibility
    // rule and not for want of an entry.
    context.Install({&a, &b, &c});

    // One injector for all cases in turn, so a list cached for one type must
    // not leak into another.
    std::vector<std::unique_ptr<BaseState>> others;
    others.push_back(std::make_unique<BaseState>());
    others.push_back(std::make_unique<DerivedState>());
    for (auto& other : others) {
        injector.Inject(other.get());
    }

    std::unique_ptr<BaseState> state = GetParam().make();
    injector.Inject(state.get());

    const Injected& expected = GetParam().expected;
    EXPECT_EQ(state->A() == &a, expected.a);
    EXPECT_EQ(state->Hidden() == &b, expected.hidden);
    // Together with the check above, this rules out a third outcome: a skipped field that points
    // at something other than b.
    EXPECT_EQ(state->Hidden() == nullptr, !expected.hidden);
    // The cast gives null for a plain BaseState, which skips the check of a field it does not
    // have.
    if (auto* derived = dynamic_cast<DerivedState*>(state.get())) {
        EXPECT_EQ(derived->Own() == &c, expected.own);
        EXPECT_EQ(derived->Own() == nullptr, !expected.own);
    }
}

// GrandchildState expects only _a: both _hidden and _own are private to classes above it. The last
// lambda turns the case name into the test name's suffix, so the names must be unique and made of
// characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Classes, InjectorVisitingTest,
    ::testing::Values(VisitCase{"Base",
                                [] { return std::unique_ptr<BaseState>(new BaseState); },
                                {true, true, false}},
                      VisitCase{"Derived",
                                [] { return std::unique_ptr<BaseState>(new DerivedState); },
                                {true, false, true}},
                      VisitCase{"Grandchild",
                                [] { return std::unique_ptr<BaseState>(new GrandchildState); },
                                {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// LeafState gets _a from two levels up and its own _c, while BaseState's private _hidden stays
// null even though ServiceB is installed.
TEST(InjectorTest, ChainsThroughABaseThatDeclaresNothing) {
    Context context;
    Injector injector(context);
    ServiceA a;
    ServiceB b;
    ServiceC c;
    context.Install({&a, &b, &c});
    LeafState leaf;
    injector.Inject(&leaf);
    EXPECT_EQ(leaf.A(), &a);
    EXPECT_EQ(leaf.C(), &c);
    EXPECT_EQ(leaf.Hidden(), nullptr);
}

// The second install takes over the ServiceA key, and the next injection must replace a pointer
// that is already set, not just fill null ones.
TEST(InjectorTest, ReinjectingOverwritesEveryField) {
    Context context;
    Injector injector(context);
    ServiceA first;
    ServiceA second;
    ServiceB b;
    context.Install({&first, &b});
    BaseState state;
    injector.Inject(&state);
    ASSERT_EQ(state.A(), &first);
    context.Install(&second);
    injector.Inject(&state);
    EXPECT_EQ(state.A(), &second);
}

// Counts how often the injector asks a type for its fields.
class CountingInjectable : public Object, public IInjectable {
public:
    // Static, so it is shared by all instances and by the derived type, and a const method can
    // raise it.
    static inline int collected = 0;
    // Adds nothing to the list, so injecting this type fills no field and only the count shows
    // that it was asked.
    void CollectInjectFields(std::type_index, InjectFieldList&) const override { ++collected; }
};
// Differs from its base in nothing but its type, which shows that the remembered field list
// belongs to the concrete type and not to the class that implements the method.
class OtherCountingInjectable : public CountingInjectable {};

TEST(InjectorTest, WorksOutEachConcreteTypeOnce) {
    Context context;
    Injector injector(context);
    // The counter outlives a single test, so it is reset here to keep repeated runs in one process
    // from adding up.
    CountingInjectable::collected = 0;
    CountingInjectable first;
    CountingInjectable second;
    OtherCountingInjectable other;
    for (int i = 0; i < 3; ++i) {
        injector.Inject(&first);
        injector.Inject(&second);
    }
    // Six injections of two objects of the same type led to a single request for the field list.
    EXPECT_EQ(CountingInjectable::collected, 1);
    injector.Inject(&other);
    injector.Inject(&other);
    // The second type adds one request to the earlier one, and injecting the same object again
    // adds none.
    EXPECT_EQ(CountingInjectable::collected, 2);
}

// Injection stops at the first missing entry and does not roll back. The error carries the missing
// type, and its text also names the class that wanted it.
TEST(InjectorTest, MissingDependencyNamesTheTypeAndKeepsEarlierFields) {
    Context context;
    Injector injector(context);
    ServiceA a;
    context.Install(&a);  // ServiceB, the private field after _a, is missing
    BaseState state;
    try {
        injector.Inject(&state);
        FAIL() << "expected a missing-entry error";
    } catch (const MissingEntryError& error) {
        EXPECT_EQ(error.Type(), std::type_index(typeid(ServiceB)));
        std::string message = error.what();
        EXPECT_NE(message.find("injection_test::ServiceB"), std::string::npos) << message;
        EXPECT_NE(message.find("injection_test::BaseState"), std::string::npos) << message;
    }
    EXPECT_EQ(state.A(), &a);
}

// A null pointer is skipped without an error, and an object that declares no fields maps to an
// empty list.
TEST(InjectorTest, NullIsIgnoredAndUndeclaredTypesGetNothing) {
    Context context;
    Injector injector(context);
    EXPECT_NO_THROW(injector.Inject(nullptr));
    ServiceA plain;
    EXPECT_NO_THROW(injector.Inject(&plain));
    EXPECT_TRUE(injector.TryToMapFields(plain).empty());
}

// Installing under a key does not check that the object fits it, so the mismatch shows up only
// when the field is filled. ServiceB is installed as well, so a missing entry cannot be the cause
// of the failure.
TEST(InjectorTest, FieldOfUnrelatedInstalledObjectIsATypeMismatch) {
    Context context;
    Injector injector(context);
    Unrelated wrong;
    ServiceB b;
    context.InstallByType(&wrong, typeid(ServiceA));
    context.Install(&b);
    BaseState state;
    EXPECT_THROW(injector.Inject(&state), TypeMismatchError);
}

TEST(ContextTest, HoldsItselfAndOneObjectPerConcreteType) {
    Context context;
    EXPECT_EQ(context.Get<Context>(), &context);
    ServiceA first;
    ServiceA second;
    context.Install({&first, &second});
    EXPECT_EQ(context.Get<ServiceA>(), &second);
    // The two entries are the context itself and the ServiceA key, where second replaced first.
    EXPECT_EQ(context.Count(), 2u);
}

// A derived object is not found under its base type until it is installed under that key
// explicitly. The extra key sits beside the exact one, and lookup by template argument and by
// type_index give the same object.
TEST(ContextTest, KeysAreExactTypesWithoutBaseFallback) {
    Context context;
    DerivedState derived;
    context.Install(&derived);
    EXPECT_EQ(context.Get<DerivedState>(), &derived);
    EXPECT_THROW(context.Get<BaseState>(), MissingEntryError);
    context.InstallByType<BaseState>(&derived);
    EXPECT_EQ(context.Get<BaseState>(), &derived);
    EXPECT_EQ(context.Get(typeid(BaseState)), &derived);
}

// Only the type of the argument counts: passing other removes the entry that holds installed.
// Removing a type with no entry does nothing.
TEST(ContextTest, UninstallRemovesTheTypeWhateverObjectHoldsIt) {
    Context context;
    ServiceA installed;
    ServiceA other;
    context.Install(&installed);
    context.Uninstall({&other});
    EXPECT_THROW(context.Get<ServiceA>(), MissingEntryError);
    EXPECT_NO_THROW(context.Uninstall(&other));
}

TEST(ContextTest, MissingAndMismatchedEntriesAreClearErrors) {
    Context context;
    try {
        context.Get<ServiceA>();
        FAIL() << "expected a missing-entry error";
    } catch (const MissingEntryError& error) {
        EXPECT_EQ(std::string(error.what()), "No object is installed for injection_test::ServiceA");
    }
    Unrelated wrong;
    // Accepted at install time; the error comes from the lookup and names the type of the object
    // actually held.
    context.InstallByType<ServiceA>(&wrong);
    try {
        context.Get<ServiceA>();
        FAIL() << "expected a type mismatch";
    } catch (const TypeMismatchError& error) {
        EXPECT_NE(std::string(error.what()).find("injection_test::Unrelated"), std::string::npos);
    }
    // Null is refused at install, even when the key is given and no type has to be read from the
    // object.
    EXPECT_THROW(context.Install(nullptr), bellhop::platform::BellhopError);
    EXPECT_THROW(context.InstallByType<ServiceA>(nullptr), bellhop::platform::BellhopError);
}

// The copy takes over the parent's entries except for the self entry, which must point at the
// child. After that neither side sees what the other installs or replaces.
TEST(ContextTest, ChildStartsAsACopyAndThenGoesItsOwnWay) {
    Context root;
    ServiceA a;
    root.Install(&a);
    auto child = std::make_unique<Context>(root);
    EXPECT_EQ(child->Get<ServiceA>(), &a);
    EXPECT_EQ(child->Get<Context>(), child.get());
    EXPECT_EQ(root.Get<Context>(), &root);

    ServiceB laterInRoot;
    root.Install(&laterInRoot);
    EXPECT_THROW(child->Get<ServiceB>(), MissingEntryError);

    ServiceC onlyInChild;
    ServiceA replacedInChild;
    child->Install({&onlyInChild, &replacedInChild});
    EXPECT_THROW(root.Get<ServiceC>(), MissingEntryError);
    EXPECT_EQ(root.Get<ServiceA>(), &a);
}

TEST(ContextTest, ChildInjectorResolvesFromTheChild) {
    Context root;
    Injector rootInjector(root);
    ServiceA rootA;
    ServiceB b;
    // ServiceB is installed only in the root, yet the state injected below needs it, so the child
    // has to have copied that entry.
    root.Install({&rootInjector, &rootA, &b});

    Context child(root);
    Injector childInjector(child);
    ServiceA childA;
    // Replaces the copied ServiceA and Injector entries in the child alone; the root still returns
    // its own injector.
    child.Install({&childA, &childInjector});
    EXPECT_EQ(child.Get<Injector>(), &childInjector);
    EXPECT_EQ(root.Get<Injector>(), &rootInjector);

    BaseState state;
    childInjector.Inject(&state);
    EXPECT_EQ(state.A(), &childA);
}

TEST(ContextTest, ApplyInstallReinjectsEverythingInstalled) {
    Context context;
    Injector injector(context);
    ServiceA first;
    ServiceB b;
    BaseState state;
    DerivedState derived;
    ServiceC c;
    // The injector must be among the installed objects, since ApplyInstall looks it up in the
    // context and then injects the other entries with it.
    context.Install({&injector, &first, &b, &c, &state, &derived});
    context.ApplyInstall();
    EXPECT_EQ(state.A(), &first);
    EXPECT_EQ(derived.Own(), &c);

    ServiceA second;
    context.Install(&second);
    // Repeating the call after a replacement brings fields up to date that were already filled,
    // including the inherited one in derived.
    context.ApplyInstall();
    EXPECT_EQ(state.A(), &second);
    EXPECT_EQ(derived.A(), &second);
}

TEST(ContextTest, ApplyInstallWithoutInjectorNamesIt) {
    Context context;
    try {
        context.ApplyInstall();
        FAIL() << "expected a missing-entry error";
    } catch (const MissingEntryError& error) {
        EXPECT_NE(std::string(error.what()).find("bellhop::core::Injector"), std::string::npos);
    }
}

// Disposable services that record their disposal.
struct Journal {
    // Names in the order of disposal; an object disposed twice appears twice.
    std::vector<std::string> disposed;
};

class DisposableService : public Object, public bellhop::platform::IDisposable {
public:
    DisposableService(Journal& journal, std::string name)
        : _journal(&journal), _name(std::move(name)) {}
    void Dispose() override { _journal->disposed.push_back(_name); }

private:
    // Not owned: the journal must outlive every service that may still be disposed, so the tests
    // declare it first.
    Journal* _journal;
    std::string _name;
};

class OtherDisposable : public DisposableService {
    using DisposableService::DisposableService;
};

// One of several services of distinct types that a single owner frees.
template <int N>
class OwnedService : public DisposableService {
public:
    // Each N is a separate type and so gets its own context key; otherwise each install would
    // replace the one before. The number is also the name in the journal.
    explicit OwnedService(Journal& journal) : DisposableService(journal, std::to_string(N)) {}
};

// Like a play state ending: uninstalls and frees the services it owns while
// the context is disposing.
class OwnerOfServices : public Object, public bellhop::platform::IDisposable {
public:
    explicit OwnerOfServices(Context& context) : _context(&context) {}
    void Own(std::unique_ptr<DisposableService> service) {
        // Installed before the move, while service still holds the pointer; the move changes the
        // owner but not the address, so the entry stays valid.
        _context->Install(service.get());
        _owned.push_back(std::move(service));
    }
    void Dispose() override {
        // Uninstalling comes before freeing because the type is read from the live object, and
        // because the context must not keep a pointer to freed memory. A second call finds the
        // list empty and does nothing.
        for (auto& service : _owned) {
            _context->Uninstall(service.get());
        }
        _owned.clear();
    }

private:
    Context* _context;
    std::vector<std::unique_ptr<DisposableService>> _owned;
};

// One object under two keys is disposed once, and one that is not disposable is passed over. The
// self entry goes too, without disposing the context again, so even a lookup of the context fails
// afterwards.
TEST(ContextTest, DisposeDisposesEachObjectOnceButNotItself) {
    Journal journal;
    auto context = std::make_unique<Context>();
    DisposableService service(journal, "service");
    ServiceA plain;
    context->Install({&service, &plain});
    context->InstallByType<ServiceB>(&service);  // the same object under two keys
    context->Dispose();
    EXPECT_EQ(journal.disposed, std::vector<std::string>{"service"});
    EXPECT_EQ(context->Count(), 0u);
    EXPECT_THROW(context->Get<Context>(), MissingEntryError);
}

TEST(ContextTest, DisposeSkipsWhatAnEarlierDisposeUninstalledAndFreed) {
    Journal journal;
    Context context;
    OwnerOfServices owner(context);
    context.Install(&owner);
    // Services freed by the owner before their turn must be skipped.
    owner.Own(std::make_unique<OwnedService<0>>(journal));
    owner.Own(std::make_unique<OwnedService<1>>(journal));
    owner.Own(std::make_unique<OwnedService<2>>(journal));
    owner.Own(std::make_unique<OwnedService<3>>(journal));
    owner.Own(std::make_unique<OwnedService<4>>(journal));
    owner.Own(std::make_unique<OwnedService<5>>(journal));
    owner.Own(std::make_unique<OwnedService<6>>(journal));
    owner.Own(std::make_unique<OwnedService<7>>(journal));
    // The owner under a second key installed last: whichever way the map
    // orders, one of the owner's entries comes before most services.
    context.InstallByType<ServiceA>(&owner);
    context.Dispose();
    // The number disposed depends on the map's order. If the owner's turn comes after two
    // services, the journal holds two names and the other six are freed without being disposed. At
    // least one must be missing, or the case under test did not occur.
    EXPECT_LT(journal.disposed.size(), 8u);
    std::vector<std::string> sorted = journal.disposed;
    std::sort(sorted.begin(), sorted.end());
    // Sorting puts equal names side by side, so finding no equal neighbours means no service was
    // disposed twice.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(context.Count(), 0u);
}

}  // namespace injection_test
