#pragma once

namespace bellhop::core {

// A callback waiting in a TimerDelayer until the game clock passes ActionTime.
class IDelayItem {
public:
    virtual ~IDelayItem() = default;
    // Seconds on the platform's game clock.
    virtual float ActionTime() const = 0;
    // Calls the callback with its stored arguments, if it is set.
    virtual void SafeInvoke() = 0;
};

}  // namespace bellhop::core
