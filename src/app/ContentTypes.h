#pragma once

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::app {

// Registers every component and record type that content files may name:
// the platform's, the game's and the front end's own.
void RegisterContentTypes(platform::ContentRegistry& registry);

}  // namespace bellhop::app
