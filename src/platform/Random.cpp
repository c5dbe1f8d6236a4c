#include "platform/Random.h"

#include <chrono>
#include <utility>

namespace bellhop::platform {

Random::Random() : _engine(TimeSeed()) {}

Random::Random(uint32_t seed) : _engine(seed) {}

void Random::SetSeed(uint32_t seed) {
    _engine.seed(seed);
}

int32_t Random::NextInt(int32_t min, int32_t max) {
    if (max < min) {
        std::swap(min, max);
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    if (span > UINT32_MAX) {
        return static_cast<int32_t>(NextUInt());
    }
    // Rejection keeps every value equally likely: draws from the incomplete
    // last block of `span` values are thrown away.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw = NextUInt();
    while (draw >= limit) {
        draw = NextUInt();
    }
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

double Random::NextDouble() {
    // 27 + 26 bits, the usual 53-bit construction for this engine.
    const uint32_t high = NextUInt() >> 5;
    const uint32_t low = NextUInt() >> 6;
    return (high * 67108864.0 + low) * (1.0 / 9007199254740992.0);
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so that both 0 and 1 come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

Random& Random::Global() {
    static Random global;
    return global;
}

uint32_t Random::TimeSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto bits = static_cast<uint64_t>(ticks);
    return static_cast<uint32_t>(bits ^ (bits >> 32));
}

}  // namespace bellhop::platform
