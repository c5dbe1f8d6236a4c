#pragma once

#include <cstdint>

namespace bellhop::level {

// Where the balance's money came from and went during one play of a hotel,
// so that a run can show that none was made or lost on the way: the opening
// money (balance plus piles when play began), plus every fee paid into a
// pile, every reward and every grant, equals the balance, the piles, the
// cash still flying and everything spent at buy spots. The money runner
// (MoneyRunner) books every entry; each sum stops at the 64-bit limits.
struct CashLedger {
    // The balance and the cash in piles when play began.
    int64_t Opening = 0;
    // Moved from piles into the balance.
    int64_t Collected = 0;
    // Paid at buy and upgrade spots.
    int64_t Spent = 0;
    // Paid by the level-up pop-up.
    int64_t LevelRewards = 0;
    // Paid by the shop for watched videos.
    int64_t AdRewards = 0;
    // Added by the developer screen.
    int64_t Grants = 0;
};

}  // namespace bellhop::level
