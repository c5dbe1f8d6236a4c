#pragma once

namespace bellhop::platform {

class ContentRegistry;

// Registers the components the platform itself offers to content
// (MeshRenderer) and its records (the sound table). Called at start-up with the game's registry.
void RegisterPlatformContentComponents(ContentRegistry& registry);

}  // namespace bellhop::platform
