#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <utility>

#include "platform/Random.h"

namespace bellhop::utilities {

class ListUtils {
public:
    // Fisher-Yates shuffle: every order equally likely. Without a generator
    // it draws from the platform's, which the run's seed sets.
    template <std::ranges::random_access_range R>
    static void Shuffle(R& list, platform::Random& random = platform::Random::Global()) {
        const auto size = static_cast<int64_t>(std::ranges::distance(list));
        auto first = std::ranges::begin(list);
        for (int64_t i = size - 1; i > 0; --i) {
            const int32_t j = random.NextInt(0, static_cast<int32_t>(i));
            using std::swap;
            swap(first[i], first[j]);
        }
    }
};

}  // namespace bellhop::utilities
