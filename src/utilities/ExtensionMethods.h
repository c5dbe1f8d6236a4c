#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/Random.h"

namespace bellhop::utilities {

class ExtensionMethods {
public:
    // A uniformly chosen element. Without a generator it draws from the
    // platform's. Throws BellhopError on an empty collection.
    template <std::ranges::random_access_range R>
    static std::ranges::range_reference_t<R> GetRandom(
        R& collection, platform::Random& random = platform::Random::Global()) {
        const auto size = std::ranges::distance(collection);
        if (size == 0) {
            throw platform::BellhopError("GetRandom: the collection is empty");
        }
        const int32_t index = random.NextInt(0, static_cast<int32_t>(size - 1));
        return std::ranges::begin(collection)[index];
    }

    // The last `count` elements in their order (all of them when there are
    // fewer, none for a count of 0 or less).
    template <std::ranges::forward_range R>
    static std::vector<std::ranges::range_value_t<R>> TakeLast(const R& collection, int32_t count) {
        const auto size = static_cast<int64_t>(std::ranges::distance(collection));
        const int64_t taken = std::clamp<int64_t>(count, 0, size);
        auto first = std::ranges::begin(collection);
        std::ranges::advance(first, size - taken);
        return std::vector<std::ranges::range_value_t<R>>(first, std::ranges::end(collection));
    }
};

}  // namespace bellhop::utilities
