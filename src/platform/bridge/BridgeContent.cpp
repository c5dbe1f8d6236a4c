/*
 * Makes BridgeDispatcher available to content files, registered under the same name as its class.
 */
#include "platform/PlatformComponents.h"
#include "platform/bridge/BridgeDispatcher.h"
#include "platform/content/ContentRegistry.h"

namespace bellhop::platform {

void RegisterBridgeComponents(ContentRegistry& registry) {
    registry.RegisterComponent<BridgeDispatcher>("BridgeDispatcher");
}

}  // namespace bellhop::platform
