#pragma once

#include <string>

#include "game/config/AttributeType.h"
#include "platform/Object.h"

namespace bellhop::game {

// The definition of one character attribute. A character's value is the
// nominal value plus the character's own addition.
class AttributeConfig : public platform::Object {
public:
    std::string LabelKey;
    AttributeType Type = AttributeType::Capacity;
    float NominalValue = 0.0f;
};

}  // namespace bellhop::game
