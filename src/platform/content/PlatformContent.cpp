/*
 * Enters MeshRenderer in the given registry under the type name that content refers to.
 */
#include "platform/content/PlatformContent.h"

#include "platform/content/ContentRegistry.h"
#include "platform/content/MeshRenderer.h"

namespace bellhop::platform {

void RegisterPlatformContentComponents(ContentRegistry& registry) {
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
}

}  // namespace bellhop::platform
