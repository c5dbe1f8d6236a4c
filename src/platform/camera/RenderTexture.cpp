/*
 * Numbers render textures from a running counter, counts the live ones and reports each destroyed
 * id to a single shared hook.
 */
#include "platform/camera/RenderTexture.h"

#include <algorithm>
#include <utility>

namespace bellhop::platform {

namespace {

uint32_t nextId = 0;

RenderTexture::ReleaseHook& Hook() {
    static RenderTexture::ReleaseHook hook;
    return hook;
}

}  // namespace

// Sizes below 1 become 1. The counter is raised before use, so the first id is 1.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _depthBits(depthBits),
      _id(++nextId) {
    ++_live;
}

RenderTexture::~RenderTexture() {
    --_live;
    if (Hook()) {
        Hook()(_id);
    }
}

RenderTexture::ReleaseHook RenderTexture::SetReleaseHook(ReleaseHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

}  // namespace bellhop::platform
