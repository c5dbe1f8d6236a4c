/*
 * Holds an image in memory, its rows packed without padding.
 */
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace bellhop::app {

// RGBA8 pixels, top row first.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    glm::u8vec4 At(int x, int y) const {
        // Both coordinates must lie inside the image; with Width 4, pixel (1, 2) starts at byte
        // 36.
        const uint8_t* p = &Pixels[(static_cast<size_t>(y) * Width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace bellhop::app
