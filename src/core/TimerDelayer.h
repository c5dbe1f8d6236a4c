#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DelayItem.h"
#include "core/IDelayItem.h"
#include "core/LifetimeWatch.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace bellhop::core {

// Callbacks run once a number of seconds has passed on the platform's game
// clock; its owner calls Tick every frame.
class TimerDelayer : public platform::Object, public platform::IDisposable {
public:
    TimerDelayer() = default;
    TimerDelayer(const TimerDelayer&) = delete;
    TimerDelayer& operator=(const TimerDelayer&) = delete;

    // Runs callback(arguments...) once the game clock is past now + delay.
    template <typename... Args>
    void DelayAction(float delay, std::type_identity_t<std::function<void(Args...)>> callback,
                     Args... arguments) {
        _items.push_back(std::make_unique<DelayItem<Args...>>(
            platform::Time::GameTime() + delay, std::move(callback), std::move(arguments)...));
    }

    // Runs the items that are due, in list order, each taken off the list
    // before it runs. Returns whether items remain.
    bool Tick();
    void Reset() { _items.clear(); }
    void Dispose() override { Reset(); }

    int Count() const { return static_cast<int>(_items.size()); }

private:
    std::vector<std::unique_ptr<IDelayItem>> _items;
    LifetimeWatch _watch;
};

}  // namespace bellhop::core
