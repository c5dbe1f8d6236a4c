#pragma once

#include <type_traits>
#include <utility>

namespace bellhop::core {

// A callback that can be compared: a member function bound to an object, or
// a free function (a lambda without captures counts as one). Two callbacks
// are equal when they call the same function on the same object, which is
// what the listener lists need to find and remove a subscriber. An empty
// callback calls nothing and tests false. Trivially copyable, no allocation.
template <typename... Args>
class Callback {
public:
    Callback() = default;

    Callback(void (*function)(Args...)) noexcept {  // NOLINT: implicit on purpose
        if (function) {
            _target.function = function;
            _ops = &kFunctionOps;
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
            _target.method = reinterpret_cast<GenericMethod>(method);
            _ops = &kMethodOps<U, decltype(method)>;
        }
    }

    template <typename T, typename U>
    requires std::is_base_of_v<U, T> Callback(const T* object, void (U::*method)(Args...) const)
    noexcept {
        if (object && method) {
            _object = const_cast<U*>(static_cast<const U*>(object));
            _target.constMethod = reinterpret_cast<GenericConstMethod>(method);
            _ops = &kConstMethodOps<U, decltype(method)>;
        }
    }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    void operator()(Args... args) const { _ops->invoke(*this, std::forward<Args>(args)...); }

    friend bool operator==(const Callback& a, const Callback& b) noexcept {
        return a._ops == b._ops && a._object == b._object && (!a._ops || a._ops->same(a, b));
    }

private:
    struct Generic {};
    using GenericMethod = void (Generic::*)(Args...);
    using GenericConstMethod = void (Generic::*)(Args...) const;

    // What a callback of one kind (a free function, or a method of one class
    // with one signature) knows how to do.
    struct Ops {
        void (*invoke)(const Callback&, Args...);
        bool (*same)(const Callback&, const Callback&);
    };

    static void InvokeFunction(const Callback& self, Args... args) {
        self._target.function(std::forward<Args>(args)...);
    }
    static bool SameFunction(const Callback& a, const Callback& b) {
        return a._target.function == b._target.function;
    }
    static constexpr Ops kFunctionOps{&InvokeFunction, &SameFunction};

    // U is the class, M the member pointer type. Member pointers are called
    // and compared in their own type, after the round trip through the
    // generic one (which the language guarantees to give the value back).
    template <typename U, typename M>
    static void InvokeMethod(const Callback& self, Args... args) {
        (static_cast<U*>(self._object)->*reinterpret_cast<M>(self._target.method))(
            std::forward<Args>(args)...);
    }
    template <typename M>
    static bool SameMethod(const Callback& a, const Callback& b) {
        return reinterpret_cast<M>(a._target.method) == reinterpret_cast<M>(b._target.method);
    }
    template <typename U, typename M>
    static constexpr Ops kMethodOps{&InvokeMethod<U, M>, &SameMethod<M>};

    template <typename U, typename M>
    static void InvokeConstMethod(const Callback& self, Args... args) {
        (static_cast<const U*>(self._object)->*reinterpret_cast<M>(self._target.constMethod))(
            std::forward<Args>(args)...);
    }
    template <typename M>
    static bool SameConstMethod(const Callback& a, const Callback& b) {
        return reinterpret_cast<M>(a._target.constMethod) ==
               reinterpret_cast<M>(b._target.constMethod);
    }
    template <typename U, typename M>
    static constexpr Ops kConstMethodOps{&InvokeConstMethod<U, M>, &SameConstMethod<M>};

    void* _object = nullptr;
    const Ops* _ops = nullptr;
    union Target {
        GenericMethod method;
        GenericConstMethod constMethod;
        void (*function)(Args...);
    } _target{};
};

}  // namespace bellhop::core
