#pragma once

#include <string_view>

namespace bellhop::platform {

// A component that takes callbacks from the Android side. The bridge offers
// each message to every receiver on the named object; a receiver returns
// whether it knows the method.
class IBridgeReceiver {
public:
    virtual ~IBridgeReceiver() = default;
    virtual bool OnBridgeMessage(std::string_view method, std::string_view argument) = 0;
};

}  // namespace bellhop::platform
