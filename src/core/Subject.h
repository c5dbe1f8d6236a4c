/*
 * Holds weak references to the callbacks subscribed to T and calls them when a message is
 * published. Subscribe hands out a Subscription that owns its Core (the callback and its state),
 * while the subject's map keeps a weak pointer to that Core under the subscription's key. Publish
 * collects the live cores under the mutex, releases it, then calls each one or posts it to its
 * context. Disposing or destroying the Subscription ends later deliveries.
 */
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Guid.h"
#include "core/IPostingContext.h"
#include "core/ISubscription.h"
#include "core/SubjectBase.h"
#include "core/TypeMismatchError.h"
#include "core/TypeName.h"
#include "platform/BellhopError.h"
#include "platform/ListenerCensus.h"
#include "platform/Object.h"

namespace bellhop::core {

// The subscribers of one message type. The subject only refers to its
// subscriptions (weakly); subscribers own them. Safe to use from several
// threads; callbacks run outside the lock.
template <typename T>
class Subject final : public SubjectBase, public std::enable_shared_from_this<Subject<T>> {
    static_assert(std::is_base_of_v<platform::Object, T>, "messages derive from platform::Object");

public:
    using Action = std::function<void(const T&)>;

    class Subscription final : public ISubscription<T> {
    public:
        // Registers itself with the subject under a new key.
        Subscription(Subject& owner, Action action)
            : subject(owner.weak_from_this()),
              _core(std::make_shared<Core>(std::move(action))),
              _key(Guid::NewGuid()) {
            // Add reads _key and _core, so it must follow the initialisers. If it throws, no gain
            // has been counted and the destructor will not run to report a loss.
            owner.Add(*this);
            platform::ListenerCensus::Gained(platform::ListenerCensus::Kind::Message);
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() override { Dispose(); }

        ISubscription<T>& ObserveOn(IPostingContext* context) override {
            if (!context) {
                throw std::invalid_argument("context");
            }
            if constexpr (!std::is_copy_constructible_v<T>) {
                throw platform::BellhopError("Messages of type " + TypeName::Of<T>() +
                                             " cannot be posted: they cannot be copied");
            }
            // After Dispose there is no core and the call changes nothing. The context is not
            // owned and must outlive the deliveries made through it.
            if (_core) {
                _core->context = context;
            }
            return *this;
        }

        const std::string& Key() const override { return _key; }

        void Dispose() override {
            // The destructor calls Dispose again after an explicit one; the flag keeps the census
            // from counting the loss twice.
            if (disposed) {
                return;
            }
            disposed = true;
            platform::ListenerCensus::Lost(platform::ListenerCensus::Kind::Message);
            // lock gives null when the subject is already destroyed or is not owned by a
            // shared_ptr; removal is then skipped.
            if (auto owner = subject.lock()) {
                try {
                    owner->Remove(*this);
                } catch (...) {
                    // Unsubscribing is best effort: the entry expires anyway.
                }
            }
            subject.reset();
            if (_core) {
                // A publish in progress may still hold this core, so releasing it alone would not
                // stop a coming call; the flag does.
                _core->active = false;
            }
            _core.reset();
        }

    private:
        friend class Subject;

        struct Core {
            explicit Core(Action callback) : action(std::move(callback)) {}
            Action action;
            IPostingContext* context = nullptr;
            // Atomic because one thread may dispose while another delivers. A callback already
            // past the check still runs to its end.
            std::atomic<bool> active{true};
        };

        // Calls the callback now, or posts it to the context. Errors raised by
        // the callback are dropped.
        static void Deliver(const std::shared_ptr<Core>& core, const T& message) {
            if (!core->active) {
                return;
            }
            if (IPostingContext* context = core->context) {
                if constexpr (std::is_copy_constructible_v<T>) {
                    // Held weakly, so a waiting post does not keep a disposed subscription's
                    // callback alive.
                    std::weak_ptr<Core> weak = core;
                    // The message may be gone by the time the context runs this, so a copy travels
                    // along. The copy is a T even if the message derives from T.
                    context->Post([weak, copy = T(message)] {
                        // Checked again because Dispose may come between the post and its run;
                        // live then holds the core during the call.
                        if (auto live = weak.lock(); live && live->active) {
                            Call(*live, copy);
                        }
                    });
                }
                return;
            }
            Call(*core, message);
        }

        static void Call(Core& core, const T& message) {
            try {
                if (core.action) {
                    core.action(message);
                }
            } catch (...) {
                // A subscriber's failure is its own business.
            }
        }

        std::weak_ptr<Subject> subject;
        std::shared_ptr<Core> _core;
        std::string _key;
        bool disposed = false;
    };

    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // A subject owned by a shared_ptr (as the messenger's are) also drops the
    // key when a subscription goes; otherwise the entry just expires.
    std::unique_ptr<Subscription> Subscribe(Action action) {
        return std::make_unique<Subscription>(*this, std::move(action));
    }

    void Publish(const T& message) {
        // Strong references keep each callback alive during the pass, even if it disposes its own
        // subscription. The order follows the hash map, not the order of subscribing.
        std::vector<std::shared_ptr<typename Subscription::Core>> live;
        {
            std::lock_guard lock(_mutex);
            if (subscriptions.empty()) {
                return;
            }
            live.reserve(subscriptions.size());
            for (auto entry = subscriptions.begin(); entry != subscriptions.end();) {
                if (auto core = entry->second.lock()) {
                    live.push_back(std::move(core));
                    ++entry;
                } else {
                    // Expired entries are cleaned up here. erase returns the next iterator, so
                    // only the other branch increments.
                    entry = subscriptions.erase(entry);
                }
            }
        }
        for (const auto& core : live) {
            Subscription::Deliver(core, message);
        }
    }

    void Publish(const platform::Object& message) override {
        const T* typed = dynamic_cast<const T*>(&message);
        if (!typed) {
            throw TypeMismatchError("A " + TypeName::Of(typeid(message)) +
                                    " cannot be published on the subject of " + TypeName::Of<T>());
        }
        Publish(*typed);
    }

    // Subscriptions still alive.
    size_t LiveCount() const {
        std::lock_guard lock(_mutex);
        size_t count = 0;
        for (const auto& entry : subscriptions) {
            // An expired entry can stay in the map until the next publish, so the map's size could
            // be too high.
            count += entry.second.expired() ? 0 : 1;
        }
        return count;
    }

    bool Accepts(const platform::Object& message) const override {
        return dynamic_cast<const T*>(&message) != nullptr;
    }

    bool IsEmpty() const override {
        std::lock_guard lock(_mutex);
        for (const auto& [key, subscription] : subscriptions) {
            if (!subscription.expired()) {
                return false;
            }
        }
        return true;
    }

    void Add(Subscription& subscription) {
        std::lock_guard lock(_mutex);
        subscriptions[subscription._key] = subscription._core;
    }

    void Remove(Subscription& subscription) {
        std::lock_guard lock(_mutex);
        subscriptions.erase(subscription._key);
    }

private:
    mutable std::mutex _mutex;
    std::unordered_map<std::string, std::weak_ptr<typename Subscription::Core>> subscriptions;
};

}  // namespace bellhop::core
