#pragma once

#include <string>

#include "core/Observable.h"
#include "platform/content/Sprite.h"
#include "records/config/AttributeType.h"

namespace bellhop::game {
class AttributeConfig;
}

namespace bellhop::level {

// One attribute of one character: the value common to all characters plus
// the character's own addition.
class AttributeModel : public core::Observable {
public:
    AttributeModel(const game::AttributeConfig& config, float addValue);

    // The attribute's caption.
    std::string Label;
    game::AttributeType Type;
    platform::Sprite Icon;
    // Common to all characters.
    float NominalValue;
    // This character's addition (0 when it has none).
    float AddValue;
    // NominalValue + AddValue, worked out once; the walk speed may be set.
    float Value;
};

}  // namespace bellhop::level
