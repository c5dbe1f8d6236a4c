/*
 * Passes one registry to each area's own register function in turn; a new area joins the full set
 * only once its call is added here.
 */
#include "platform/PlatformComponents.h"

#include "platform/content/PlatformContent.h"

namespace bellhop::platform {

void RegisterPlatformComponents(ContentRegistry& registry) {
    RegisterPlatformContentComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterParticleComponents(registry);
    RegisterTweenComponents(registry);
    RegisterBridgeComponents(registry);
    RegisterCameraComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace bellhop::platform
