#pragma once

#include "core/BaseOneListener.h"
#include "core/Callback.h"

namespace bellhop::core {

// A subscriber list of callbacks taking Args (none to four in this game),
// called with Invoke. See BaseOneListener for the re-entrancy rules.
template <typename... Args>
class OneListener : public BaseOneListener<Callback<Args...>> {
public:
    void Invoke(Args... args) { this->InvokeAll(args...); }
};

}  // namespace bellhop::core
