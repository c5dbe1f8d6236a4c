#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/bridge/BridgeArgument.h"

namespace bellhop::platform {

// A handle of a Java object on the Android side (the current activity). An
// empty handle, or one taken before the far side was replaced, calls nothing:
// the call is logged as a warning and a bool call returns false.
class BridgeObject {
public:
    BridgeObject() = default;

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    // Calls a method with string and integer arguments, in order.
    void Call(std::string_view method, std::initializer_list<BridgeArgument> args = {}) const;
    // Calls a method that returns a bool.
    bool CallBool(std::string_view method, std::initializer_list<BridgeArgument> args = {}) const;

    friend bool operator==(const BridgeObject&, const BridgeObject&) = default;

private:
    friend class AndroidBridge;
    explicit BridgeObject(uint32_t farSide) : _farSide(farSide) {}

    // Which installation of the far side the handle came from (0: none).
    uint32_t _farSide = 0;
};

}  // namespace bellhop::platform
