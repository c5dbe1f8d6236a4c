#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "core/IPostingContext.h"

namespace bellhop::core {

// The simplest posting context: callbacks queue up (from any thread) until
// the owning loop calls Run.
class PostingQueue final : public IPostingContext {
public:
    void Post(std::function<void()> callback) override;
    // Runs what was queued before the call, in order; returns how many ran.
    size_t Run();
    size_t Count() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace bellhop::core
