/*
 * Registers the Animator component type with the given content registry, under the name
 * "Animator".
 */
#include "platform/PlatformComponents.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentRegistry.h"

namespace bellhop::platform {

void RegisterAnimationComponents(ContentRegistry& registry) {
    registry.RegisterComponent<Animator>("Animator");
}

}  // namespace bellhop::platform
