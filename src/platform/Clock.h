#pragma once

#include <chrono>
#include <cstdint>

namespace bellhop::platform {

// The system's millisecond up-time counter, behind an interface so that tests
// and headless runs can set it.
class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since the clock started, as the signed 32-bit count the
    // timer reads.
    virtual int32_t Milliseconds() const = 0;
};

// The real monotonic clock.
class SteadyClock final : public IClock {
public:
    SteadyClock() : _start(std::chrono::steady_clock::now()) {}
    int32_t Milliseconds() const override {
        auto elapsed = std::chrono::steady_clock::now() - _start;
        return static_cast<int32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// A clock that only moves when told to: tests and the fixed-step headless loop.
class ManualClock final : public IClock {
public:
    explicit ManualClock(int32_t milliseconds = 0) : _milliseconds(milliseconds) {}
    int32_t Milliseconds() const override { return _milliseconds; }
    void Set(int32_t milliseconds) { _milliseconds = milliseconds; }
    void Advance(int32_t milliseconds) { _milliseconds += milliseconds; }

private:
    int32_t _milliseconds;
};

}  // namespace bellhop::platform
