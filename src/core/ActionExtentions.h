#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/OneListener.h"

namespace bellhop::core {

// Null-safe calls of plain callbacks: a Callback, a std::function, a function
// pointer or a OneListener. An unset callback is skipped.
class ActionExtentions {
public:
    // What the guarded form hands a caught error to.
    struct ErrorHandler {
        std::function<void(std::exception_ptr)> handle;
    };

private:
    template <typename... A>
    struct FirstIsErrorHandler : std::false_type {};
    template <typename A0, typename... A>
    struct FirstIsErrorHandler<A0, A...> : std::is_same<std::remove_cvref_t<A0>, ErrorHandler> {};

public:
    template <typename F, typename... A>
    requires(!FirstIsErrorHandler<A...>::value) static void SafeInvoke(const F& callback,
                                                                       A&&... args) {
        if (IsSet(callback)) {
            callback(std::forward<A>(args)...);
        }
    }

    template <typename... P, typename... A>
    requires(!FirstIsErrorHandler<A...>::value) static void SafeInvoke(OneListener<P...>& listener,
                                                                       A&&... args) {
        listener.Invoke(std::forward<A>(args)...);
    }

    // Guarded: an error raised by the callback goes to the handler, not to
    // the caller.
    template <typename F, typename... A>
    static void SafeInvoke(const F& callback, const ErrorHandler& onError, A&&... args) {
        try {
            SafeInvoke(callback, std::forward<A>(args)...);
        } catch (...) {
            if (onError.handle) {
                onError.handle(std::current_exception());
            }
        }
    }

    template <typename... P, typename... A>
    static void SafeInvoke(OneListener<P...>& listener, const ErrorHandler& onError, A&&... args) {
        try {
            listener.Invoke(std::forward<A>(args)...);
        } catch (...) {
            if (onError.handle) {
                onError.handle(std::current_exception());
            }
        }
    }

private:
    template <typename F>
    static bool IsSet(const F& callback) {
        if constexpr (std::is_constructible_v<bool, const F&>) {
            return static_cast<bool>(callback);
        } else {
            return true;
        }
    }
};

}  // namespace bellhop::core
