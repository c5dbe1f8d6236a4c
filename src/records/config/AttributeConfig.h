#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/content/Sprite.h"
#include "records/config/AttributeType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// The definition of one character attribute. A character's value is the
// nominal value plus the character's own addition.
class AttributeConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<AttributeConfig>& t);

    std::string LabelKey;
    AttributeType Type = AttributeType::Capacity;
    platform::Sprite Icon;
    float NominalValue = 0.0f;
};

}  // namespace bellhop::game
