/*
 * Gets pictures into GL textures and manages the lifetime of the ids. Decoding runs on the CPU
 * through stb_image and yields a four-channel Image; FromPngFile hands that to FromPixels, which
 * does the upload. Each Texture owns one id, and id 0 marks a moved-from object with nothing to
 * delete.
 */
#include "app/render/Texture.h"

#include <stb_image.h>

#include <memory>
#include <utility>

#include "app/render/GlApi.h"
#include "platform/BellhopError.h"

namespace bellhop::app {

Texture Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba) {
    // The signs are tested first because a negative size would turn huge as size_t; the casts keep
    // the product out of int range. A 2x2 picture needs exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw platform::BellhopError("texture pixels do not match " + std::to_string(width) + "x" +
                                     std::to_string(height) + " RGBA");
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Unpack settings belong to the context and outlast earlier uploads. A leftover row length
    // would make GL step through the pixels with the wrong stride.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // Icons are often drawn smaller than they are: mipmaps keep them smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default wrap mode repeats, which would let linear filtering blend the opposite edge into
    // the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return Texture(id, width, height);
}

Image Texture::DecodePngFile(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels fixes the output at RGBA whatever the file holds; `channels` receives
    // the file's own count and is not used.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        throw platform::ContentError("cannot read image " + path + ": " + stbi_failure_reason());
    }
    Image image;
    image.Width = width;
    image.Height = height;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    image.Pixels.assign(pixels.get(), pixels.get() + bytes);
    return image;
}

Texture Texture::FromPngFile(const std::string& path) {
    const Image image = DecodePngFile(path);
    return FromPixels(image.Width, image.Height, image.Pixels);
}

Texture::Texture(Texture&& other) noexcept
    : _id(std::exchange(other._id, 0)), _width(other._width), _height(other._height) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this test a self-move would delete the very texture it is meant to keep.
    if (this != &other) {
        if (_id != 0) {
            glDeleteTextures(1, &_id);
        }
        _id = std::exchange(other._id, 0);
        _width = other._width;
        _height = other._height;
    }
    return *this;
}

Texture::~Texture() {
    if (_id != 0) {
        glDeleteTextures(1, &_id);
    }
}

}  // namespace bellhop::app
