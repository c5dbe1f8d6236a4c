#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/render/Texture.h"

namespace bellhop::app {

// Sprite pictures on the GPU, one texture per PNG file, read the first time
// the file is drawn and kept for the run. A file that cannot be read is
// reported once and remembered as missing.
class SpriteTextureCache {
public:
    // nullptr for an empty path or a file that cannot be read.
    const Texture* Get(const std::filesystem::path& file);
    size_t Count() const { return _textures.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<Texture>> _textures;
};

}  // namespace bellhop::app
