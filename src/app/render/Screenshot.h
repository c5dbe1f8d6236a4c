#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "app/render/Image.h"

namespace bellhop::app {

// Reading back what was drawn, for screenshots and pixel checks.
class Screenshot {
public:
    // The back buffer of the current framebuffer, top row first, opaque.
    // Call after the frame is drawn and before the window presents it.
    static Image ReadBackBuffer(glm::ivec2 size);
    // Throws BellhopError naming the file when it cannot be written.
    static void SavePng(const Image& image, const std::string& path);
};

}  // namespace bellhop::app
