#pragma once

#include <string_view>

#include "platform/Object.h"

namespace bellhop::core {

// Publishing side of the message bus.
class IMessenger {
public:
    virtual ~IMessenger() = default;
    // Delivers to every subject whose type is the message's type or one of
    // its bases.
    virtual void Publish(const platform::Object& message) = 0;
    // The same within one channel; an empty or unknown channel does nothing.
    virtual void Publish(std::string_view channel, const platform::Object& message) = 0;
};

}  // namespace bellhop::core
