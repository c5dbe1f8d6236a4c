#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace bellhop::platform {

// How many listeners are registered right now, over every listener list of
// the process, by kind of list. The lists report each listener they gain and
// lose (and those they drop when they go), so a subscription that outlives
// its subscriber shows as a count that does not come back down when screens
// close, units go and states change. One relaxed counter update per
// subscription change; nothing per frame.
class ListenerCensus {
public:
    enum class Kind : uint8_t {
        Event,     // core event lists (timers, places, units, screens)
        Observer,  // model observers
        Message,   // messenger subscriptions
        Widget,    // UI widget events (buttons, toggles)
        Signal,    // platform signals (scene loads, input)
    };
    static constexpr size_t kKinds = 5;

    static void Gained(Kind kind, int64_t count = 1) {
        Slot(kind).fetch_add(count, std::memory_order_relaxed);
    }
    static void Lost(Kind kind, int64_t count = 1) {
        Slot(kind).fetch_sub(count, std::memory_order_relaxed);
    }

    static int64_t Live(Kind kind) { return Slot(kind).load(std::memory_order_relaxed); }
    static int64_t Live() {
        int64_t total = 0;
        for (size_t i = 0; i < kKinds; ++i) {
            total += Live(static_cast<Kind>(i));
        }
        return total;
    }
    static const char* Name(Kind kind) {
        static constexpr std::array<const char*, kKinds> kNames{"events", "observers", "messages",
                                                                "widgets", "signals"};
        return kNames[static_cast<size_t>(kind)];
    }

private:
    static std::atomic<int64_t>& Slot(Kind kind) {
        static std::array<std::atomic<int64_t>, kKinds> counts{};
        return counts[static_cast<size_t>(kind)];
    }
};

}  // namespace bellhop::platform
