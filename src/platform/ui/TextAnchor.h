#pragma once

namespace bellhop::platform {

// Where content sits inside a rectangle: text in its box, a layout group's
// block of cells in its rectangle. Rows top to bottom, columns left to right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace bellhop::platform
