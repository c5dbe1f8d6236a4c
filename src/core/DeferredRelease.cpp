/*
 * Keeps released objects in one process-wide list, which Park fills by taking ownership and
 * Collect empties in batches until destructors add nothing more. There is no locking, so callers
 * must share a thread.
 */
#include "core/DeferredRelease.h"

#include <utility>
#include <vector>

namespace bellhop::core {

namespace {

std::vector<std::unique_ptr<platform::Object>>& Parked() {
    static std::vector<std::unique_ptr<platform::Object>> parked;
    return parked;
}

}  // namespace

void DeferredRelease::Park(std::unique_ptr<platform::Object> object) {
    if (object) {
        Parked().push_back(std::move(object));
    }
}

size_t DeferredRelease::Collect() {
    size_t freed = 0;
    // A destructor may park more: take the batch out before freeing it.
    while (!Parked().empty()) {
        std::vector<std::unique_ptr<platform::Object>> batch = std::move(Parked());
        // A moved-from vector has an unspecified content, so it is emptied explicitly before
        // destructors can park into it.
        Parked().clear();
        freed += batch.size();
        batch.clear();
    }
    return freed;
}

size_t DeferredRelease::Count() {
    return Parked().size();
}

}  // namespace bellhop::core
