#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/IMessenger.h"
#include "core/ISubscription.h"
#include "core/Subject.h"
#include "core/SubjectBase.h"
#include "platform/Object.h"

namespace bellhop::core {

// A publish/subscribe message bus keyed by message type, optionally within a
// named channel. A message reaches the subscribers of its own type and of
// every base type (a subscriber to MessageBase hears everything). Errors of
// subscriber callbacks never reach the publisher. Safe to use from several
// threads.
class Messenger final : public IMessenger {
public:
    // The shared instance, created on first use.
    static Messenger& Default();

    Messenger() = default;
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

    template <typename T>
    std::unique_ptr<ISubscription<T>> Subscribe(std::function<void(const T&)> callback) {
        std::shared_ptr<Subject<T>> subject;
        {
            std::lock_guard lock(_mutex);
            subject = GetOrAdd<T>(notifiers);
        }
        return subject->Subscribe(std::move(callback));
    }

    // Throws std::invalid_argument for an empty channel name.
    template <typename T>
    std::unique_ptr<ISubscription<T>> Subscribe(std::string_view channel,
                                                std::function<void(const T&)> callback) {
        if (channel.empty()) {
            throw std::invalid_argument("channel");
        }
        std::shared_ptr<Subject<T>> subject;
        {
            std::lock_guard lock(_mutex);
            subject = GetOrAdd<T>(channelNotifiers[std::string(channel)]);
        }
        return subject->Subscribe(std::move(callback));
    }

    // Live subscriptions to exactly T outside any channel (screens that
    // must let go of theirs are checked with it).
    template <typename T>
    size_t SubscriberCount() {
        std::lock_guard lock(_mutex);
        auto found = notifiers.find(typeid(T));
        return found == notifiers.end()
                   ? 0
                   : std::static_pointer_cast<Subject<T>>(found->second)->LiveCount();
    }

    void Publish(const platform::Object& message) override;
    void Publish(std::string_view channel, const platform::Object& message) override;

private:
    using SubjectMap = std::unordered_map<std::type_index, std::shared_ptr<SubjectBase>>;

    template <typename T>
    static std::shared_ptr<Subject<T>> GetOrAdd(SubjectMap& map) {
        std::shared_ptr<SubjectBase>& entry = map[typeid(T)];
        if (!entry) {
            entry = std::make_shared<Subject<T>>();
        }
        return std::static_pointer_cast<Subject<T>>(entry);
    }

    // Publishes on each accepting subject (taken out of the lock first), a
    // failing subject logged as a warning.
    static void Deliver(const std::vector<std::shared_ptr<SubjectBase>>& subjects,
                        const platform::Object& message);

    std::mutex _mutex;
    SubjectMap notifiers;
    std::unordered_map<std::string, SubjectMap> channelNotifiers;
};

}  // namespace bellhop::core
