/*
 * Makes the tween runner component known to the content registry under a fixed name.
 */
#include "platform/PlatformComponents.h"
#include "platform/content/ContentRegistry.h"
#include "platform/tween/TweenRunner.h"

namespace bellhop::platform {

void RegisterTweenComponents(ContentRegistry& registry) {
    registry.RegisterComponent<TweenRunner>("TweenRunner");
}

}  // namespace bellhop::platform
