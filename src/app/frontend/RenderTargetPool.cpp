/*
 * Keeps one GPU render target per render texture id, creating it in Get and erasing it from a
 * release hook that is chained in front of the hook installed before.
 */
#include "app/frontend/RenderTargetPool.h"

namespace bellhop::app {

RenderTargetPool::RenderTargetPool() {
    _previousHook = platform::RenderTexture::SetReleaseHook([this](uint32_t id) {
        // Erasing destroys the target, so a release must happen with the GL context current.
        _targets.erase(id);
        if (_previousHook) {
            _previousHook(id);
        }
    });
}

RenderTargetPool::~RenderTargetPool() {
    // The installed lambda captures this, so it must be replaced before the members go.
    platform::RenderTexture::SetReleaseHook(std::move(_previousHook));
}

RenderTarget& RenderTargetPool::Get(const platform::RenderTexture& texture) {
    auto it = _targets.find(texture.id());
    if (it == _targets.end()) {
        it = _targets
                 .emplace(texture.id(), std::make_unique<RenderTarget>(
                                            texture.width(), texture.height(), texture.depthBits()))
                 .first;
    }
    return *it->second;
}

const RenderTarget* RenderTargetPool::Find(uint32_t id) const {
    auto it = _targets.find(id);
    return it == _targets.end() ? nullptr : it->second.get();
}

}  // namespace bellhop::app
