#pragma once

#include <cstddef>

namespace bellhop::app {

// The meshes the renderer knows. Each fits the unit cube centred on the
// origin: box 1x1x1, sphere of diameter 1, cylinder of diameter 1 and height 1
// along Y, capsule of diameter 0.5 and height 1 along Y (scale it by a
// figure's height), plane 1x1 in XZ at y = 0 facing +Y.
enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane };

inline constexpr std::size_t kPrimitiveShapeCount = 5;

}  // namespace bellhop::app
