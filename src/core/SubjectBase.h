#pragma once

#include "platform/Object.h"

namespace bellhop::core {

// The untyped side of a Subject<T>, as the messenger keeps it.
class SubjectBase {
public:
    virtual ~SubjectBase() = default;
    // Delivers to every live subscription. Throws TypeMismatchError for a
    // message that is not of the subject's type.
    virtual void Publish(const platform::Object& message) = 0;
    // Whether the message is of the subject's type (or derives from it).
    virtual bool Accepts(const platform::Object& message) const = 0;
    virtual bool IsEmpty() const = 0;
};

}  // namespace bellhop::core
