#pragma once

#include <string>
#include <typeindex>

#include "platform/BellhopError.h"

namespace bellhop::core {

// A context was asked for a type nobody installed: a wiring error.
class MissingEntryError : public platform::BellhopError {
public:
    MissingEntryError(std::type_index type, const std::string& message)
        : BellhopError(message), _type(type) {}

    // The type that was asked for.
    std::type_index Type() const { return _type; }

private:
    std::type_index _type;
};

}  // namespace bellhop::core
