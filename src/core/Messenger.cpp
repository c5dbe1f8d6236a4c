/*
 * Sends a message to the accepting subjects, outside channels or within one. Both Publish
 * overloads copy the subject pointers under the lock and release it before Deliver, so a callback
 * can subscribe or publish here without deadlocking.
 */
#include "core/Messenger.h"

#include <exception>

#include "core/Log.h"

namespace bellhop::core {

Messenger& Messenger::Default() {
    static Messenger messenger;
    return messenger;
}

void Messenger::Publish(const platform::Object& message) {
    std::vector<std::shared_ptr<SubjectBase>> subjects;
    {
        std::lock_guard lock(_mutex);
        if (notifiers.empty()) {
            return;
        }
        subjects.reserve(notifiers.size());
        // Every subject is taken, since a lookup by the message's type would miss subscribers to
        // its base types.
        for (const auto& [type, subject] : notifiers) {
            subjects.push_back(subject);
        }
    }
    Deliver(subjects, message);
}

void Messenger::Publish(std::string_view channel, const platform::Object& message) {
    if (channel.empty()) {
        return;
    }
    std::vector<std::shared_ptr<SubjectBase>> subjects;
    {
        std::lock_guard lock(_mutex);
        // Unlike operator[], find does not create an entry for an unknown channel.
        auto found = channelNotifiers.find(std::string(channel));
        if (found == channelNotifiers.end() || found->second.empty()) {
            return;
        }
        subjects.reserve(found->second.size());
        for (const auto& [type, subject] : found->second) {
            subjects.push_back(subject);
        }
    }
    Deliver(subjects, message);
}

void Messenger::Deliver(const std::vector<std::shared_ptr<SubjectBase>>& subjects,
                        const platform::Object& message) {
    for (const auto& subject : subjects) {
        if (!subject->Accepts(message)) {
            continue;
        }
        // Subjects swallow callback errors themselves, so what arrives here comes from the
        // delivery, such as a failing Post. Later subjects still get the message.
        try {
            subject->Publish(message);
        } catch (const std::exception& error) {
            Log::Warning(error.what());
        } catch (...) {
            Log::Warning("Unknown error while delivering a message");
        }
    }
}

}  // namespace bellhop::core
