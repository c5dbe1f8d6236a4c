#pragma once

#include <string>

#include "core/IPostingContext.h"
#include "platform/Object.h"

namespace bellhop::core {

// A live subscription to messages of type T. The subscriber owns it;
// destroying or disposing it unsubscribes (disposing twice is harmless).
template <typename T>
class ISubscription : public platform::IDisposable {
public:
    // Runs the callback through context from now on. A null context is an
    // argument error.
    virtual ISubscription& ObserveOn(IPostingContext* context) = 0;
    // The subscription's key in its subject: a 36-character GUID.
    virtual const std::string& Key() const = 0;
};

}  // namespace bellhop::core
