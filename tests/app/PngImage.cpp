/*
 * Decodes an image file into RGBA bytes with stb_image and answers questions about its pixels.
 * LoadPng has to succeed before the counts mean anything.
 */
#include "PngImage.h"

#include <stb_image.h>

#include <memory>
#include <set>

namespace bellhop::app::testing {

int Png::Count(int y0, int y1, const std::function<bool(const unsigned char*)>& test) const {
    return Count(0, y0, width, y1, test);
}

int Png::Count(int x0, int y0, int x1, int y1,
               const std::function<bool(const unsigned char*)>& test) const {
    // The rectangle must lie within the image, as At does no range check; an empty one gives 0.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += test(At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

size_t Png::Colours() const {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Alpha is left out, so pixels that differ only in opacity count as one colour.
        colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    }
    return colours.size();
}

::testing::AssertionResult LoadPng(const std::filesystem::path& file, Png& png) {
    int channels = 0;
    // The 4 asks for four channels whatever the file holds, which is why the copy below is width *
    // height * 4 bytes.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &png.width, &png.height, &channels, 4), stbi_image_free);
    if (!pixels) {
        return ::testing::AssertionFailure() << file << " is not a PNG that can be read";
    }
    png.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(png.width) * png.height * 4);
    return ::testing::AssertionSuccess();
}

}  // namespace bellhop::app::testing
