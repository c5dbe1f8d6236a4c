#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

namespace bellhop::core {

// A callback that can be compared: a member function bound to an object, or
// a free function (a lambda without captures counts as one). Two callbacks
// are equal when they call the same function on the same object, which is
// what the listener lists need to find and remove a subscriber. An empty
// callback calls nothing and tests false.
template <typename... Args>
class Callback {
public:
    Callback() = default;

    Callback(void (*function)(Args...)) noexcept {  // NOLINT: implicit on purpose
        if (function) {
            Store(function);
            _invoke = &CallFunction;
        }
    }

    template <typename L>
    requires(std::is_convertible_v<L, void (*)(Args...)> &&
             !std::is_same_v<std::decay_t<L>, Callback> && !std::is_pointer_v<std::decay_t<L>>)
        Callback(L lambda)
    noexcept  // NOLINT: implicit on purpose
        : Callback(static_cast<void (*)(Args...)>(lambda)) {}

    template <typename T, typename U>
    requires std::is_base_of_v<U, T> Callback(T* object, void (U::*method)(Args...))
    noexcept {
        if (object && method) {
            _object = static_cast<U*>(object);
            Store(method);
            _invoke = &CallMethod<U, decltype(method)>;
        }
    }

    template <typename T, typename U>
    requires std::is_base_of_v<U, T> Callback(const T* object, void (U::*method)(Args...) const)
    noexcept {
        if (object && method) {
            _object = const_cast<U*>(static_cast<const U*>(object));
            Store(method);
            _invoke = &CallConstMethod<U, decltype(method)>;
        }
    }

    explicit operator bool() const noexcept { return _invoke != nullptr; }

    void operator()(Args... args) const { _invoke(*this, std::forward<Args>(args)...); }

    friend bool operator==(const Callback& a, const Callback& b) noexcept {
        return a._invoke == b._invoke && a._object == b._object &&
               std::memcmp(a._target, b._target, sizeof(a._target)) == 0;
    }

private:
    using Invoker = void (*)(const Callback&, Args...);

    template <typename F>
    void Store(F target) noexcept {
        static_assert(sizeof(F) <= sizeof(_target), "function pointer does not fit");
        static_assert(std::is_trivially_copyable_v<F>);
        std::memcpy(_target, &target, sizeof(F));
    }

    template <typename F>
    F Load() const noexcept {
        F target;
        std::memcpy(&target, _target, sizeof(F));
        return target;
    }

    static void CallFunction(const Callback& self, Args... args) {
        self.Load<void (*)(Args...)>()(std::forward<Args>(args)...);
    }

    template <typename U, typename M>
    static void CallMethod(const Callback& self, Args... args) {
        (static_cast<U*>(self._object)->*self.Load<M>())(std::forward<Args>(args)...);
    }

    template <typename U, typename M>
    static void CallConstMethod(const Callback& self, Args... args) {
        (static_cast<const U*>(self._object)->*self.Load<M>())(std::forward<Args>(args)...);
    }

    void* _object = nullptr;
    Invoker _invoke = nullptr;
    // A member function pointer is two words on our ABI; a function pointer one.
    alignas(void*) unsigned char _target[2 * sizeof(void*)] = {};
};

}  // namespace bellhop::core
