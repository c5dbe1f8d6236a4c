/*
 * Binds the type names content uses to the platform's C++ types; changing a string here breaks
 * content that still uses the old name.
 */
#include "platform/content/PlatformContent.h"

#include "platform/audio/SoundTable.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/MeshRenderer.h"

namespace bellhop::platform {

void RegisterPlatformContentComponents(ContentRegistry& registry) {
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterRecord<SoundTable>("SoundTable");
    registry.RegisterRecord<SoundCue>("SoundCue");
}

}  // namespace bellhop::platform
