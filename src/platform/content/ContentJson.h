#pragma once

#include <nlohmann/json_fwd.hpp>

namespace bellhop::platform {

// The JSON value type of content files. Ordered, so that saved files keep
// their members in the order they were written.
using Json = nlohmann::ordered_json;

}  // namespace bellhop::platform
