#pragma once

#include "game/config/AttributeType.h"
#include "platform/Object.h"

namespace bellhop::game {

// What one character adds to one attribute's nominal value.
class AttributeInfo : public platform::Object {
public:
    AttributeType Type = AttributeType::Capacity;
    float AddValue = 0.0f;
};

}  // namespace bellhop::game
