#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"

namespace bellhop::platform {

// A piece of a rich text as the renderer draws it: a stretch of characters
// in one colour, or one inline sprite.
struct TextRun {
    enum class Kind { Text, Sprite };

    Kind kind = Kind::Text;
    // UTF-8; may hold line breaks.
    std::string text;
    // Set inside colour tags; otherwise the run takes the Text's own colour.
    bool hasColor = false;
    Color color = Color::White();

    // Inline sprites: <sprite="Asset" index=0>, <sprite name="Name">,
    // <sprite=0>. Whatever the tag did not give stays empty or -1.
    std::string spriteAsset;
    std::string spriteName;
    int32_t spriteIndex = -1;

    bool operator==(const TextRun&) const = default;
};

}  // namespace bellhop::platform
