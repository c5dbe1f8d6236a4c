#pragma once

#include <glm/vec2.hpp>

namespace bellhop::app {

// An off-screen picture on the GPU: a framebuffer with an RGBA colour
// texture and a depth buffer. Needs the window's GL context current to be
// made and destroyed. Movable, not copyable.
class RenderTarget {
public:
    RenderTarget(int width, int height, int depthBits);
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Draws go here until BindScreen.
    void Bind() const;
    static void BindScreen();

    unsigned int ColourTexture() const { return _colour; }
    glm::ivec2 Size() const { return _size; }

private:
    void Release();

    unsigned int _framebuffer = 0;
    unsigned int _colour = 0;
    unsigned int _depth = 0;
    glm::ivec2 _size{0};
};

}  // namespace bellhop::app
