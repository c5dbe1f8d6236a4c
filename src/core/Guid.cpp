#include "core/Guid.h"

#include <cstdint>
#include <random>

namespace bellhop::core {

std::string Guid::NewGuid() {
    // Keys only need to be distinct, not reproducible: a generator of our
    // own, apart from the game's seeded ones.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    uint64_t high = generator();
    uint64_t low = generator();
    high = (high & ~0xF000ULL) | 0x4000ULL;            // version 4
    low = (low & ~(0xC0ULL << 56)) | (0x80ULL << 56);  // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    auto append = [&](uint64_t bits, int nibbles) {
        for (int shift = (nibbles - 1) * 4; shift >= 0; shift -= 4) {
            text.push_back(kDigits[(bits >> shift) & 0xF]);
        }
    };
    append(high >> 32, 8);
    text.push_back('-');
    append(high >> 16, 4);
    text.push_back('-');
    append(high, 4);
    text.push_back('-');
    append(low >> 48, 4);
    text.push_back('-');
    append(low, 12);
    return text;
}

}  // namespace bellhop::core
