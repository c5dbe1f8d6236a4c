#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace bellhop::platform {

// One argument of a call across the Android bridge: the Java side's methods
// take strings and integers only.
using BridgeArgument = std::variant<std::string, int32_t>;

}  // namespace bellhop::platform
