#pragma once

#include <string>

namespace bellhop::platform {

// The shortest decimal that reads back as the same float, in scientific
// form ("1.5e-01", "2e+00"): at most 9 digits. `value` must be finite.
std::string ShortestFloatText(float value);

// That decimal as a double: 0.1f becomes 0.1, not 0.10000000149011612, so
// saved files show the number the game was given.
double ShortestFloatValue(float value);

}  // namespace bellhop::platform
