#pragma once

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::level {

// Registers the scene components of the level core with the content loader,
// each under its class name: the spot views and their fill bar, the place
// views, construction pieces and walls, the place label and health bar, the
// level view and the entity module's view.
void RegisterLevelComponents(platform::ContentRegistry& registry);

}  // namespace bellhop::level
