/*
 * Loads sprite textures on demand and keeps every outcome, including failure, in a map keyed by
 * the native path.
 */
#include "app/frontend/SpriteTextureCache.h"

#include <exception>

#include "platform/LogSink.h"

namespace bellhop::app {

const Texture* SpriteTextureCache::Get(const std::filesystem::path& file) {
    if (file.empty()) {
        return nullptr;
    }
    auto it = _textures.find(file.native());
    if (it != _textures.end()) {
        return it->second.get();
    }
    std::unique_ptr<Texture> texture;
    try {
        texture = std::make_unique<Texture>(Texture::FromPngFile(file.string()));
    } catch (const std::exception& error) {
        platform::LogSink::Write(platform::LogLevel::Warning,
                                 std::string("sprite not drawn: ") + error.what());
    }
    // After a failed load this stores a null pointer, so the lookup above answers later calls
    // without another read or warning.
    return _textures.emplace(file.native(), std::move(texture)).first->second.get();
}

}  // namespace bellhop::app
