#pragma once

#include <cstdint>

namespace bellhop::platform::testing {

// Counts heap allocations made through operator new while it lives, so a
// test can show that a per-frame path allocates nothing. The test executable
// replaces the global operator new and delete for this (AllocationCounter.cpp).
class AllocationCounter {
public:
    AllocationCounter() : _start(Total()) {}
    int64_t Count() const { return Total() - _start; }

    static int64_t Total();

private:
    int64_t _start;
};

}  // namespace bellhop::platform::testing
