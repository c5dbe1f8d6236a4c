#pragma once

#include <cstdint>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// The base of the place records.
class EntityConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<EntityConfig>& t);

    // The place's number within its kind (0 and up), part of its entity
    // identifier.
    int32_t Number = 0;
    // The number of the area the place belongs to (1 and up).
    int32_t Area = 0;
};

}  // namespace bellhop::game
