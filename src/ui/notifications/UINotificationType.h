/*
 * Gives notice kinds fixed 32-bit values, with zero meaning none.
 */
#pragma once

#include <cstdint>

namespace bellhop::ui {

enum class UINotificationType : int32_t { None = 0, AreaLocked = 1 };

}  // namespace bellhop::ui
