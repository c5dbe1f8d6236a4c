#pragma once

#include <cstdint>

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// Padding inside a layout group, in canvas units.
struct RectOffset {
    static void Describe(TypeBuilder<RectOffset>& t);

    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
};

}  // namespace bellhop::platform
