/*
 * Queues callbacks under a lock and runs them in batches outside it.
 */
#include "core/PostingQueue.h"

#include <utility>

namespace bellhop::core {

void PostingQueue::Post(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(callback));
}

size_t PostingQueue::Run() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // The swap empties the queue, so a callback that posts another neither deadlocks nor
        // extends this batch.
        batch.swap(_queue);
    }
    for (auto& callback : batch) {
        callback();
    }
    return batch.size();
}

size_t PostingQueue::Count() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace bellhop::core
