#pragma once

#include <cstdint>

namespace bellhop::app::testing {

// How far a run's report is from conserving money: everything that came in
// (the opening cash, the guests' fees, the level rewards) less what the
// report finds held, lying in piles, in flight or spent. 0 when conserved.
template <typename Json>
int64_t MoneyImbalance(const Json& report) {
    const auto& fees = report["fees"];
    const int64_t in =
        report["opening"].template get<int64_t>() + fees["entrance"].template get<int64_t>() +
        fees["stay"].template get<int64_t>() + fees["toilet"].template get<int64_t>() +
        report["level_rewards"].template get<int64_t>();
    const int64_t out =
        report["cash"].template get<int64_t>() + report["piles"].template get<int64_t>() +
        report["in_flight"].template get<int64_t>() + report["spent"].template get<int64_t>();
    return in - out;
}

}  // namespace bellhop::app::testing
