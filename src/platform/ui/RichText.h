#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/ui/TextRun.h"

namespace bellhop::platform {

// Turns a text with markup into runs. Understood tags (names in any case):
//   <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA), <color="#...">,
//   <#RRGGBB>, named colours (<color=red>: red, green, blue, white, black,
//   yellow, orange, purple), closed by </color>; colours nest.
//   <sprite="Asset" index=0>, <sprite name="Name">, <sprite=0>,
//   <sprite index=0>: an inline sprite.
// Anything else that looks like a tag (unknown names, bad colours, a '<'
// without its '>') is shown as written. A stray </color> is dropped.
class RichText {
public:
    // Replaces the contents of runs (its capacity is reused).
    static void Parse(std::string_view text, std::vector<TextRun>& runs);
    // An HTML colour ("#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA") or a name.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace bellhop::platform
