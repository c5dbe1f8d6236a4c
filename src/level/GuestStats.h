#pragma once

#include <cstdint>

namespace bellhop::level {

// Counters of one play of a hotel: guests created and guests that reached
// the exit, and the fees paid into the piles, by kind.
struct GuestStats {
    int64_t GuestsSpawned = 0;
    int64_t GuestsServed = 0;
    int64_t EntranceFees = 0;
    int64_t StayFees = 0;
    int64_t ToiletFees = 0;
};

}  // namespace bellhop::level
