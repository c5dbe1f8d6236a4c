#pragma once

#include <functional>
#include <tuple>
#include <utility>

#include "core/IDelayItem.h"

namespace bellhop::core {

// A delayed callback and the arguments it will be called with: DelayItem<>
// takes none, DelayItem<T> one, DelayItem<T1, T2> two.
template <typename... Args>
class DelayItem final : public IDelayItem {
public:
    DelayItem(float actionTime, std::function<void(Args...)> callback, Args... arguments)
        : _actionTime(actionTime),
          _callback(std::move(callback)),
          _arguments(std::move(arguments)...) {}

    float ActionTime() const override { return _actionTime; }

    void SafeInvoke() override {
        if (_callback) {
            std::apply(_callback, _arguments);
        }
    }

private:
    float _actionTime;
    std::function<void(Args...)> _callback;
    std::tuple<Args...> _arguments;
};

}  // namespace bellhop::core
