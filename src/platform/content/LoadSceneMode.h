#pragma once

namespace bellhop::platform {

// Single: the loaded scene replaces every open scene but the persistent one.
// Additive: it joins them.
enum class LoadSceneMode { Single, Additive };

}  // namespace bellhop::platform
