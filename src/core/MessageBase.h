#pragma once

#include "platform/Object.h"

namespace bellhop::core {

// The base of every message on the message bus.
class MessageBase : public platform::Object {
public:
    MessageBase() = default;
    explicit MessageBase(const platform::Object* sender) : Sender(sender) {}

    // Who sent it; may be nullptr.
    const platform::Object* Sender = nullptr;
};

}  // namespace bellhop::core
