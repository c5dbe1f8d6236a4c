#include "app/ContentTypes.h"

#include "app/LaunchSceneLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/PlatformContent.h"

namespace bellhop::app {

void RegisterContentTypes(platform::ContentRegistry& registry) {
    platform::RegisterPlatformContentComponents(registry);
    registry.RegisterComponent<LaunchSceneLoader>("LaunchSceneLoader");
}

}  // namespace bellhop::app
