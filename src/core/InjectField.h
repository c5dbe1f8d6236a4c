#pragma once

#include <typeindex>
#include <vector>

#include "platform/Object.h"

namespace bellhop::core {

// One injected dependency of a class: the declared type it is resolved by,
// and how to store the resolved object into the field of a target object.
struct InjectField {
    std::type_index type;
    // target is the object being injected; value is what the context holds
    // for `type`. Throws TypeMismatchError when value is not of that type.
    void (*assign)(platform::Object* target, platform::Object* value);
};

using InjectFieldList = std::vector<InjectField>;

}  // namespace bellhop::core
