#pragma once

#include <typeindex>

#include "core/InjectField.h"

namespace bellhop::core {

// A class with injected dependencies. Classes do not implement this by hand:
// the BELLHOP_INJECT macros (core/Inject.h) do it next to the fields.
class IInjectable {
public:
    virtual ~IInjectable() = default;

    // Appends the fields an object of the concrete type `concrete` gets
    // injected with: the class's own fields if `concrete` is this very class,
    // else only the protected ones, plus the protected fields of its bases.
    virtual void CollectInjectFields(std::type_index concrete, InjectFieldList& fields) const {
        (void)concrete;
        (void)fields;
    }
};

}  // namespace bellhop::core
