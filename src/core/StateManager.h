#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "core/DeferredRelease.h"
#include "core/Event.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/Log.h"
#include "core/OneListener.h"
#include "core/State.h"
#include "core/TypeName.h"
#include "platform/BellhopError.h"
#include "platform/Object.h"

namespace bellhop::core {

// A state machine over states of type T. Every state it switches to is first
// injected with the machine's injector.
//
// Ownership: a state reached by type is created on the first switch to it and
// kept for later switches; a state handed in as an object is owned by the
// machine until another state becomes current. States the machine lets go of
// (a replaced object state, the cache on Dispose) are parked in
// DeferredRelease and freed at the end of the frame, so a state may switch its
// machine, or dispose it, from inside its own Initialize or tick.
template <typename T>
class StateManager : public platform::Object, public platform::IDisposable, public IInjectable {
    static_assert(std::is_base_of_v<State, T>, "a state machine runs State types");

public:
    StateManager() { _statesMap.reserve(10); }
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;
    ~StateManager() override = default;

    // Raised after every switch with the state current at that moment.
    Event<OneListener<T*>> CHANGE_STATE() { return Event<OneListener<T*>>(_onChangeState); }

    bool IsSendLogs = true;

    // The current state, or nullptr before the first switch.
    T* Current() const { return _state; }

    // Injects a freshly built state and makes it current.
    template <typename TState>
    requires std::is_base_of_v<T, TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        if (!state) {
            throw platform::BellhopError("StateManager<" + TypeName::Of<T>() +
                                         ">::SwitchToState: the state is null");
        }
        InjectState(state.get());
        T* raw = state.get();
        Assign(raw, std::unique_ptr<T>(std::move(state)));
    }

    // Switches to the one instance of TState, creating it on first use.
    template <typename TState>
    requires std::is_base_of_v<T, TState>
    void SwitchToState() {
        static_assert(std::is_default_constructible_v<TState>,
                      "a state reached by type needs a parameterless constructor");
        std::unique_ptr<T>& cached = _statesMap[typeid(TState)];
        if (!cached) {
            cached = std::make_unique<TState>();
        }
        T* state = cached.get();
        InjectState(state);
        Assign(state, nullptr);
    }

    // Switches to the cached instance of a type reached before by type. There
    // is no way to build a state from a runtime type alone, so a type never
    // switched to with SwitchToState<TState>() is an error.
    void SwitchToState(std::type_index type) {
        auto cached = _statesMap.find(type);
        if (cached == _statesMap.end() || !cached->second) {
            throw platform::BellhopError("StateManager<" + TypeName::Of<T>() +
                                         ">: no instance of " + TypeName::Of(type) +
                                         " to switch to; switch to it by type first");
        }
        T* state = cached->second.get();
        InjectState(state);
        Assign(state, nullptr);
    }

    // Leaves the current state and empties the cache.
    void Dispose() override {
        T* current = std::exchange(_state, nullptr);
        if (current) {
            Leave(*current);
        }
        ParkOwned();
        for (auto& [type, state] : _statesMap) {
            DeferredRelease::Park(std::move(state));
        }
        _statesMap.clear();
    }

protected:
    Injector* _injector = nullptr;
    BELLHOP_INJECT_PROTECTED(StateManager, platform::Object, &StateManager::_injector)

private:
    void InjectState(T* state) {
        if (!_injector) {
            throw platform::BellhopError("StateManager<" + TypeName::Of<T>() +
                                         "> has no injector: inject the machine before switching");
        }
        _injector->Inject(state);
    }

    // The switch: leave the old state, enter the new one, tell subscribers.
    void Assign(T* state, std::unique_ptr<T> owned) {
        if (_state) {
            Leave(*_state);
        }
        ParkOwned();
        _ownedState = std::move(owned);
        _state = state;
        if (IsSendLogs) {
            Log::Info("Change state " + TypeName::Of(typeid(*state)));
        }
        state->Initialize();
        // A nested switch from Initialize has already made a newer state
        // current: subscribers hear about that one.
        _onChangeState.Invoke(_state);
    }

    static void Leave(T& state) {
        state.Subscriptions.Release();
        state.Dispose();
    }

    // The previous object state may still be running (it may be what
    // switched): keep it until the end of the frame.
    void ParkOwned() {
        if (_ownedState) {
            DeferredRelease::Park(std::move(_ownedState));
        }
    }

    OneListener<T*> _onChangeState;
    std::unordered_map<std::type_index, std::unique_ptr<T>> _statesMap;
    T* _state = nullptr;
    std::unique_ptr<T> _ownedState;
};

}  // namespace bellhop::core
