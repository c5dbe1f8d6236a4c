#pragma once

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::game {

// Names the configuration records (the root configuration, its nested
// values, the condition variants, the place records and the shop products)
// for content files.
void RegisterGameRecords(platform::ContentRegistry& registry);
// Names the start-up component for scenes.
void RegisterGameComponents(platform::ContentRegistry& registry);

}  // namespace bellhop::game
