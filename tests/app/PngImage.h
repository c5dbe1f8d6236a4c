#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace bellhop::app::testing {

// A PNG read back for pixel checks, as RGBA bytes.
struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Top row first.
    const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    // Pixels of rows y0 to y1 (excluded), every column, that pass the test.
    int Count(int y0, int y1, const std::function<bool(const unsigned char*)>& test) const;
    // Pixels of the rectangle x0..x1, y0..y1 (ends excluded) that pass the test.
    int Count(int x0, int y0, int x1, int y1,
              const std::function<bool(const unsigned char*)>& test) const;
    // Distinct RGB colours.
    size_t Colours() const;
};

::testing::AssertionResult LoadPng(const std::filesystem::path& file, Png& png);

}  // namespace bellhop::app::testing
