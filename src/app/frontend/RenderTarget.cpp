/*
 * Owns an off-screen framebuffer with a colour texture and, if asked for, a depth buffer. The
 * constructor makes them all or throws, and a move hands the GL names over, with 0 standing for a
 * name not held. Drawing goes to the target after Bind and back to the window after BindScreen.
 * Making, binding and freeing need the GL context current.
 */
#include "app/frontend/RenderTarget.h"

#include <string>
#include <utility>

#include "app/render/GlApi.h"
#include "platform/BellhopError.h"

namespace bellhop::app {

RenderTarget::RenderTarget(int width, int height, int depthBits) : _size(width, height) {
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps and none are made here, so without this the
    // texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    // 0 means no depth buffer, 1 to 16 give 16 bits, and anything above gives 24, even a request
    // for 32.
    if (depthBits > 0) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                              height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Start transparent, so a raw image whose camera has not drawn yet shows nothing.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A destructor does not run when its constructor throws, so the names are freed by hand.
        Release();
        throw platform::BellhopError("cannot make a " + std::to_string(width) + "x" +
                                     std::to_string(height) + " render target (status " +
                                     std::to_string(status) + ")");
    }
}

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : _framebuffer(std::exchange(other._framebuffer, 0)),
      _colour(std::exchange(other._colour, 0)),
      _depth(std::exchange(other._depth, 0)),
      _size(other._size) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // The target's own objects go first, since overwriting their names would leak them. The
        // zeros left in `other` keep its destructor from freeing what moved here.
        Release();
        _framebuffer = std::exchange(other._framebuffer, 0);
        _colour = std::exchange(other._colour, 0);
        _depth = std::exchange(other._depth, 0);
        _size = other._size;
    }
    return *this;
}

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
    }
    if (_depth != 0) {
        glDeleteRenderbuffers(1, &_depth);
    }
    if (_colour != 0) {
        glDeleteTextures(1, &_colour);
    }
    _framebuffer = _colour = _depth = 0;
}

void RenderTarget::Bind() const {
    // The viewport is left as it was; the caller sets it to suit the target's size.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void RenderTarget::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bellhop::app
