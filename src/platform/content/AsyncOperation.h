#pragma once

#include <cstdint>
#include <functional>

namespace bellhop::platform {

// A scene load or unload under way. A small value: copies refer to the same
// operation, and asking a finished one is always safe.
class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(uint64_t id) : _id(id) {}

    // False for a request that was refused (nothing to unload).
    bool valid() const { return _id != 0; }
    bool isDone() const;
    // Called once the operation is done (at once if it already is).
    void OnCompleted(std::function<void()> callback) const;

    uint64_t id() const { return _id; }

private:
    uint64_t _id = 0;
};

}  // namespace bellhop::platform
