#pragma once

#include <filesystem>
#include <string>

#include "platform/content/ResourceHandle.h"

namespace bellhop::platform {

// A sprite loaded by resource path ("sprites/cash" is content/sprites/cash.png).
// The handle knows the image's name, file and size; the renderer reads the
// pixels from the file when it first draws the sprite.
class Sprite : public ResourceHandle {
public:
    Sprite() = default;
    explicit Sprite(ResourceEntry* entry) : ResourceHandle(entry) {}

    // The last part of the path ("cash").
    std::string name() const;
    const std::filesystem::path& file() const;
    int width() const;
    int height() const;
};

}  // namespace bellhop::platform
