#pragma once

#include <functional>

namespace bellhop::core {

// Somewhere a callback can be sent to run later, on that context's own thread
// or loop.
class IPostingContext {
public:
    virtual ~IPostingContext() = default;
    virtual void Post(std::function<void()> callback) = 0;
};

}  // namespace bellhop::core
