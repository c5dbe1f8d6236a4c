// Costs of the core framework's per-frame and per-switch paths.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/OneListener.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/Timer.h"

namespace {

using namespace bellhop;

// Times three core paths: calling a listener list, switching states and injecting fields. The
// listener benchmark stands alone, while the other two each build a Wiring, which installs
// services and fillers in a context and connects an injector and a state machine to it. That setup
// happens before the timed loop, so only the switches or injections are measured.
struct Subscriber {
    int calls = 0;
    void OnTick() { ++calls; }
};

// A TICK-like list of ten member-function subscribers, called once.
void BM_OneListenerInvoke10(benchmark::State& state) {
    core::OneListener<> listener;
    // Sized up front because the listener is given element addresses, which a growing vector would
    // invalidate.
    std::vector<Subscriber> subscribers(10);
    for (auto& subscriber : subscribers) {
        listener.Add(&subscriber, &Subscriber::OnTick);
    }
    for (auto _ : state) {
        listener.Invoke();
    }
    benchmark::DoNotOptimize(subscribers[9].calls);
}
BENCHMARK(BM_OneListenerInvoke10);

struct ServiceA : platform::Object {};
struct ServiceB : platform::Object {};
struct ServiceC : platform::Object {};

class BenchState : public core::State {
public:
    void Initialize() override { ++entered; }
    void Dispose() override {}
    int entered = 0;

protected:
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT_PROTECTED(BenchState, core::State, &BenchState::_timer)
};

class IdleState : public BenchState {};
class WalkState : public BenchState {};

// A state with four dependencies, as a place's state usually has: its
// controller's timer and three services.
class FourFieldState : public BenchState {
private:
    ServiceA* _a = nullptr;
    ServiceB* _b = nullptr;
    ServiceC* _c = nullptr;
    // Three fields are listed here; the fourth, _timer, comes from the list of the base,
    // BenchState.
    BELLHOP_INJECT(FourFieldState, BenchState, &FourFieldState::_a, &FourFieldState::_b,
                   &FourFieldState::_c)
};

// A root-sized context: the services plus a few dozen other entries.
template <int N>
struct Filler : platform::Object {};

// Expands to one object per number, so 0 to 29 gives thirty distinct types. keep owns them and the
// context receives raw pointers.
template <int... N>
void InstallFillers(core::Context& context, std::vector<std::unique_ptr<platform::Object>>& keep,
                    std::integer_sequence<int, N...>) {
    (keep.push_back(std::make_unique<Filler<N>>()), ...);
    for (auto& object : keep) {
        context.Install(object.get());
    }
}

struct Wiring {
    Wiring() {
        InstallFillers(context, fillers, std::make_integer_sequence<int, 30>());
        context.Install({&injector, &timer, &a, &b, &c, &machine});
        // Injection draws on the context, so it follows the installs: 30 fillers and six named
        // entries.
        injector.Inject(&machine);
        machine.IsSendLogs = false;
    }
    ~Wiring() {
        // The destructor body runs before any member is destroyed, so the states are disposed and
        // collected while the context, timer and services still exist.
        machine.Dispose();
        core::DeferredRelease::Collect();
    }
    core::Context context;
    // Holds on to context, which therefore has to be declared first.
    core::Injector injector{context};
    core::Timer timer;
    ServiceA a;
    ServiceB b;
    ServiceC c;
    core::StateManager<BenchState> machine;
    std::vector<std::unique_ptr<platform::Object>> fillers;
};

// Two switches per iteration, between two cached states (each re-injected).
void BM_StateManagerSwitchCached(benchmark::State& state) {
    Wiring wiring;
    for (auto _ : state) {
        // Alternating two types makes every call a real change of state; halve the reported time
        // for the cost of one switch.
        wiring.machine.SwitchToState<IdleState>();
        wiring.machine.SwitchToState<WalkState>();
    }
    benchmark::DoNotOptimize(wiring.machine.Current());
}
BENCHMARK(BM_StateManagerSwitchCached);

void BM_InjectorInjectFourFields(benchmark::State& state) {
    Wiring wiring;
    FourFieldState target;
    for (auto _ : state) {
        wiring.injector.Inject(&target);
        // Makes the compiler treat the written fields as observed, so repeated injections into the
        // same target are not dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InjectorInjectFourFields);

}  // namespace
