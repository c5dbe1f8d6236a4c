#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/frontend/RenderTarget.h"
#include "platform/camera/RenderTexture.h"

namespace bellhop::app {

// The GPU side of the scene's render textures, keyed by their ids: made on
// first use, freed when the render texture goes (through its release hook,
// which the pool holds for its life and hands back afterwards).
class RenderTargetPool {
public:
    RenderTargetPool();
    RenderTargetPool(const RenderTargetPool&) = delete;
    RenderTargetPool& operator=(const RenderTargetPool&) = delete;
    ~RenderTargetPool();

    RenderTarget& Get(const platform::RenderTexture& texture);
    const RenderTarget* Find(uint32_t id) const;
    size_t Count() const { return _targets.size(); }

private:
    std::unordered_map<uint32_t, std::unique_ptr<RenderTarget>> _targets;
    platform::RenderTexture::ReleaseHook _previousHook;
};

}  // namespace bellhop::app
