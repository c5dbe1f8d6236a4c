/*
 * Registers the particle burst component under its name string.
 */
#include "platform/PlatformComponents.h"
#include "platform/content/ContentRegistry.h"
#include "platform/particles/ParticleBurst.h"

namespace bellhop::platform {

void RegisterParticleComponents(ContentRegistry& registry) {
    registry.RegisterComponent<ParticleBurst>("ParticleBurst");
}

}  // namespace bellhop::platform
