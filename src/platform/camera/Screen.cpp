#include "platform/camera/Screen.h"

#include <algorithm>

namespace bellhop::platform {

void Screen::SetSize(int width, int height) {
    // A minimised window reports zero; keep the maths away from dividing by it.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

}  // namespace bellhop::platform
