#pragma once

#include <glm/vec2.hpp>

namespace bellhop::platform {

// The size of the screen (the window's drawable area) in pixels. Screen
// coordinates are pixels with the origin at the bottom-left corner, x to the
// right and y up, for pointer input, cameras and screen-space canvases alike.
// The front end sets the size; headless runs keep the default phone portrait.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static glm::vec2 size() { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    static void SetSize(int width, int height);

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

private:
    static inline int _width = kDefaultWidth;
    static inline int _height = kDefaultHeight;
};

}  // namespace bellhop::platform
