#pragma once

#include <stdexcept>
#include <string>

namespace bellhop::platform {

// Errors of wiring and content. The message names what is wrong and where:
// the file, the object path and the field for content.
class BellhopError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A content file that cannot be used as it stands.
class ContentError : public BellhopError {
public:
    using BellhopError::BellhopError;
};

}  // namespace bellhop::platform
