#pragma once

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::level {

// Registers the components of the player, the unit figures, the carried
// supplies, the camera rig and the stick under their class names, so that
// scenes and prefabs can name them.
void RegisterPlayerComponents(platform::ContentRegistry& registry);

}  // namespace bellhop::level
