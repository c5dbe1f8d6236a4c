#pragma once

#include <cstdint>
#include <random>

namespace bellhop::platform {

// A seeded pseudo-random generator that gives the same numbers for the same
// seed on every machine and compiler: the engine is the standard Mersenne
// Twister (its sequence is fixed by the language) and the mapping to ranges
// is our own, because the standard distributions differ between libraries.
//
// Global() is the platform's shared generator (animation start times,
// particles, anything of the platform that needs chance); MathUtil reseeds it
// with the run's seed.
class Random {
public:
    // Seeded from the current time.
    Random();
    explicit Random(uint32_t seed);

    void SetSeed(uint32_t seed);

    // 32 random bits.
    uint32_t NextUInt() { return static_cast<uint32_t>(_engine()); }
    // Uniform in [min, max], both ends included; reversed bounds are swapped.
    int32_t NextInt(int32_t min, int32_t max);
    // Uniform in [0, 1), with 53 random bits.
    double NextDouble();
    // Uniform in [0, 1], both ends possible.
    float Value();
    // Uniform in [min, max], both ends possible.
    float Range(float min, float max) { return min + (max - min) * Value(); }

    static Random& Global();
    static void InitState(int32_t seed) { Global().SetSeed(static_cast<uint32_t>(seed)); }
    static uint32_t TimeSeed();

private:
    std::mt19937 _engine;
};

}  // namespace bellhop::platform
