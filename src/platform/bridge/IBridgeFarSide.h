#pragma once

#include <span>
#include <string_view>

#include "platform/bridge/BridgeArgument.h"

namespace bellhop::platform {

// The Android side of the call bridge: the activity's Java methods. On a phone
// this forwards to Java; on desktop and in tests it is the simulated store
// SDK. It answers later, never from inside a call, by queueing messages with
// AndroidBridge::QueueMessage.
class IBridgeFarSide {
public:
    virtual ~IBridgeFarSide() = default;
    // Calls a method whose result the game does not use.
    virtual void Call(std::string_view method, std::span<const BridgeArgument> args) = 0;
    // Calls a method that returns a Java boolean.
    virtual bool CallBool(std::string_view method, std::span<const BridgeArgument> args) = 0;
};

}  // namespace bellhop::platform
