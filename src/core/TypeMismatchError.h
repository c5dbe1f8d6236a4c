#pragma once

#include "platform/BellhopError.h"

namespace bellhop::core {

// An object was found but is not of the type it was asked for (an object
// installed under an unrelated type, a message of the wrong type).
class TypeMismatchError : public platform::BellhopError {
public:
    using BellhopError::BellhopError;
};

}  // namespace bellhop::core
