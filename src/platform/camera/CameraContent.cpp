/*
 * Makes Camera available to content files as a component type, registered as "Camera".
 */
#include "platform/PlatformComponents.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentRegistry.h"

namespace bellhop::platform {

void RegisterCameraComponents(ContentRegistry& registry) {
    registry.RegisterComponent<Camera>("Camera");
}

}  // namespace bellhop::platform
