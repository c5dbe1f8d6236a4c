#pragma once

namespace bellhop {

// The frame step the tests drive their worlds with: one frame at 60 fps, as in
// headless runs.
inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace bellhop
