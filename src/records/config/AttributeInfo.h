#pragma once

#include "platform/Object.h"
#include "records/config/AttributeType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// What one character adds to one attribute's nominal value.
class AttributeInfo : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<AttributeInfo>& t);

    AttributeType Type = AttributeType::Capacity;
    float AddValue = 0.0f;
};

}  // namespace bellhop::game
