#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace bellhop::platform {

// A picture the UI draws: a PNG file loaded by resource path. This is the
// value the widgets hold (an empty sprite draws a flat colour). It has the
// interface of the content loader's sprite handle, which replaces it when
// resources load sprites: a resource path, the file, the picture's size.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::string path, std::filesystem::path file, int width, int height)
        : _path(std::move(path)), _file(std::move(file)), _width(width), _height(height) {}

    explicit operator bool() const { return !_path.empty(); }
    // The resource path ("sprites/cash"), "" for an empty sprite.
    const std::string& path() const { return _path; }
    // The last part of the path ("cash").
    std::string name() const { return _path.substr(_path.rfind('/') + 1); }
    const std::filesystem::path& file() const { return _file; }
    int width() const { return _width; }
    int height() const { return _height; }

    friend bool operator==(const Sprite& a, const Sprite& b) { return a._path == b._path; }

private:
    std::string _path;
    std::filesystem::path _file;
    int _width = 0;
    int _height = 0;
};

}  // namespace bellhop::platform
