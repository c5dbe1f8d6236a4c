#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/render/Image.h"

namespace bellhop::app {

// An RGBA texture on the GPU, for UI images. Needs a current GL context to be
// made and destroyed. Movable, not copyable.
class Texture {
public:
    // `rgba` holds width * height * 4 bytes, top row first; throws
    // BellhopError when it does not.
    static Texture FromPixels(int width, int height, std::span<const uint8_t> rgba);
    // Throws ContentError naming the file when it cannot be read as an image.
    static Texture FromPngFile(const std::string& path);
    // The pixels FromPngFile uploads, decoded without a GL context (the
    // content validator decodes every sprite through it). Throws ContentError
    // naming the file when it cannot be decoded.
    static Image DecodePngFile(const std::string& path);

    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    unsigned int Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    Texture(unsigned int id, int width, int height) : _id(id), _width(width), _height(height) {}

    unsigned int _id = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace bellhop::app
