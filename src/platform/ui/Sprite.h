#pragma once

#include <string>

namespace bellhop::platform {

// A picture the UI draws: a PNG file loaded by resource path. Images and
// models refer to sprites without owning them; whoever loads a sprite keeps
// it alive while it is shown.
struct Sprite {
    std::string name;
    std::string texturePath;
    int width = 0;
    int height = 0;
};

}  // namespace bellhop::platform
