#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "platform/Object.h"

namespace bellhop::platform {

// An off-screen picture a camera draws into and a RawImage shows. This is a
// handle: a size, a depth-buffer width and an id that is never reused. The
// renderer makes the GPU side on first use, keyed by id, and frees it when
// the release hook reports the handle gone. Whoever creates a render texture
// owns it; cameras and raw images only point at it.
class RenderTexture : public Object {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() override;

    int width() const { return _width; }
    int height() const { return _height; }
    glm::vec2 size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    int depthBits() const { return _depthBits; }
    uint32_t id() const { return _id; }

    // Called with the id of every render texture as it is destroyed.
    // Returns the previous hook; an empty hook removes it.
    using ReleaseHook = std::function<void(uint32_t id)>;
    static ReleaseHook SetReleaseHook(ReleaseHook hook);
    // Render textures alive now.
    static int64_t LiveCount() { return _live; }

private:
    int _width;
    int _height;
    int _depthBits;
    uint32_t _id;
    static inline int64_t _live = 0;
};

}  // namespace bellhop::platform
