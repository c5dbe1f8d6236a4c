/*
 * Forwards each handle operation to AndroidBridge together with the stored installation number,
 * which lets the bridge tell a current handle from an outdated one.
 */
#include "platform/bridge/BridgeObject.h"

#include <span>

#include "platform/bridge/AndroidBridge.h"

namespace bellhop::platform {

bool BridgeObject::IsValid() const {
    return AndroidBridge::IsCurrent(_farSide);
}

void BridgeObject::Call(std::string_view method, std::initializer_list<BridgeArgument> args) const {
    // The span borrows the list's array, which lives only until the caller's statement ends.
    AndroidBridge::Call(_farSide, method, std::span(args.begin(), args.size()));
}

bool BridgeObject::CallBool(std::string_view method,
                            std::initializer_list<BridgeArgument> args) const {
    return AndroidBridge::CallBool(_farSide, method, std::span(args.begin(), args.size()));
}

}  // namespace bellhop::platform
